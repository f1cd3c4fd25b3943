/*
 * Tests the network client beneath the update page: the parsers for the index and for addresses,
 * the DHCP lease, the DNS lookup, and the HTTP download with its unpacking and copying to sticks.
 * Tests tamper with the simulated replies and then check the exact status, the simulated time, and
 * what was sent or written. The DNS code takes its addresses from globals such as gDnsServerIp and
 * leaves its answer in gRemoteIp, so a test that calls it directly sets the former before DNSInit.
 */
#include "base/byte_reader.h"
#include "host/device_paths.h"
#include "tests/support/net_client.h"
#include "update/net/dns_message.h"

namespace {

using host::Packet;
using testing::ElementsAre;
using testing::IsEmpty;
using Reply = host::Cable::Reply;

std::string Entry(int version, const std::string& path) {
  return "<version>\t " + std::to_string(version) + "\r\n<release-date> 24/12/2026\r\n<path> " + path + "\r\n";
}

TEST(IndexFile, GivesTheFirstNewestOfTheCompleteEntries) {
  const Machine machine;
  std::string many;
  for (int version = 1; version <= 25; ++version) many += Entry(version, "/d/" + std::to_string(version));
  const std::string old = Entry(1, "/d/OLD");
  // Among equal versions the first wins, so TWIN loses. At most 20 entries count, so the newest of
  // 25 ascending ones is 20. A host before the first slash is dropped. An entry without a path,
  // without a slash, with a blank or control character in the path, or with a path of 128
  // characters does not count, and the older entry remains the newest.
  const struct {
    std::string Text;
    UINTN Count;
    UINT64 Version;
    std::u16string Folder, Name;
  } cases[] = {
      {"", 0, 0, u"", u""},
      {Entry(9, "\\FW\\NEW.ZIP") + old, 2, 9, u"\\FW", u"NEW.ZIP"},
      {"intro\n" + old + "noise" + Entry(9, "host/a/b/NEW.ZIP") + Entry(9, "/d/TWIN"), 3, 9, u"/a/b", u"NEW.ZIP"},
      {"<version>7\n<release-date>1/1/2020\n<path>/d/LF.ZIP\n", 1, 7, u"/d", u"LF.ZIP"},
      {many, 20, 20, u"/d", u"20"},
      {old + "<version>9\n<release-date>1/1/2020\n", 1, 1, u"/d", u"OLD"},
      {old + Entry(9, "none") + "/elsewhere", 1, 1, u"/d", u"OLD"},
      {old + Entry(9, "/a HTTP/1.0"), 1, 1, u"/d", u"OLD"},
      {old + Entry(9, "/a\rHost:b"), 1, 1, u"/d", u"OLD"},
      {old + Entry(9, '/' + std::string(127, 'a')), 1, 1, u"/d", u"OLD"},
  };
  for (const auto& expected : cases) {
    const auto [newest, count] = AnalyzeIdx(ElementBytes(expected.Text));
    EXPECT_EQ(std::tie(count, newest.Version, newest.ROMPath, newest.Name),
              std::tie(expected.Count, expected.Version, expected.Folder, expected.Name))
        << expected.Text;
  }
  const IDX_DATA dated = AnalyzeIdx(ElementBytes(old)).Newest;
  EXPECT_EQ(std::tuple(dated.Day, dated.Month, dated.Year), std::tuple(24, 12, 26));
}

TEST_F(NetClient, ReadsOnlyWholeDottedQuads) {
  // Shared by all rounds: the first text sets it, reading 010 as decimal 10. The malformed ones
  // after it also return EFI_SUCCESS, but must leave the address as it was.
  EFI_IPv4_ADDRESS address{};
  for (const CHAR16* text :
       {u" \t192.168.001.010\r\n", u"256.1.1.1", u"1.2.3", u"1.2.3.4.5", u"1.2.3.4x", u"1..3.4", u"1.2.3.", u""}) {
    EXPECT_EQ(mHttp.StrToIPv4(text, &address), EFI_SUCCESS);
    EXPECT_EQ(FormatDottedQuad(address), u"192.168.1.10");
  }
}

TEST_F(NetClient, WaitsTenSecondsForALeaseAndThenKeepsIt) {
  NET_ROUTE_TABLE table;
  const auto start = [&] { return gNetCableProtocol.Start(&gNetCableProtocol, mCard.Handle, &table); };
  mNetwork.GivesLeases = false;
  EXPECT_EQ(start(), EFI_TIMEOUT);
  EXPECT_EQ(Now() / 1s, 10);
  EXPECT_THAT(table.Routes, IsEmpty());

  // In the second round the server is silent and the table empty, so the address can only come
  // from the lease obtained in the first.
  for (const bool serverIsUp : {true, false}) {
    mNetwork.GivesLeases = serverIsUp;
    table = {};
    ASSERT_EQ(start(), EFI_SUCCESS);
    EXPECT_EQ(table.StationAddress, Network::kLeased);
  }
  // Option 55 lists what the client asks for, here three codes: subnet mask, router and name
  // server.
  EXPECT_THAT(mNetwork.DhcpOptions, ElementsAre(55, 3, 1, 3, 6));
  EXPECT_EQ(mCard.Instances(), 0);
  EXPECT_EQ(Connect(table, *ParseDottedQuad(kFallbackResolver)), EFI_SUCCESS);
}

TEST_F(NetClient, TakesAnAddressOnlyFromATrueAnswer) {
  EXPECT_THAT(DNS_BuildQuery(0x1234, "a.b.c"),
              ElementsAre(0x12, 0x34, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 'a', 1, 'b', 1, 'c', 0, 0, 1, 0, 1));
  // The question follows the 12-byte header. An encoded name is two bytes longer than its text,
  // for the first length byte and the closing zero: "a.b.c" takes 7. Adding 1 gives the low byte
  // of the type.
  const UINTN type = 12 + kUpdateServerName.size() + 2;
  const std::function<void(Packet&)> faults[] = {
      [](Packet& answer) { answer[0] ^= 1; },       [](Packet& answer) { answer[1] ^= 1; },
      [](Packet& answer) { answer[2] = 0x01; },  // A query, not a response.
      [](Packet& answer) { answer[3] = 0; },        [](Packet& answer) { answer[5] = 2; },
      [](Packet& answer) { answer[7] = 1; },  // The alias alone.
      [](Packet& answer) { answer[13] ^= 1; },      [&](Packet& answer) { answer[type + 1] = 28; },
      [](Packet& answer) { answer.end()[-5] = 3; },  // An address of three bytes.
      [](Packet& answer) { answer.pop_back(); },
  };
  for (const auto& fault : faults) {
    mNetwork.TamperWithDns = fault;
    EXPECT_EQ(Resolve(Fixed(), Network::kRouter), EFI_PROTOCOL_ERROR) << &fault - faults;
  }
  mNetwork.TamperWithDns = nullptr;
  EXPECT_EQ(Resolve(Fixed(), Network::kRouter, "unknown.example"), EFI_PROTOCOL_ERROR);
  EXPECT_EQ(Resolve(Fixed(), Network::kRouter, std::string(111, 'a').c_str()), EFI_INVALID_PARAMETER);
  // None of the faulty answers may leave an address behind.
  EXPECT_EQ(gRemoteIp, EFI_IPv4_ADDRESS{});
  EXPECT_EQ(mCard.Instances(), 1);
}

TEST_F(NetClient, CanAskAgainAfterTenSecondsOfSilence) {
  const NET_ROUTE_TABLE table = Fixed();
  DNS_CONTEXT* context = nullptr;
  gDnsStationIp = table.StationAddress;
  gDnsServerIp = Network::kRouter;
  ASSERT_EQ(mDns.DNSInit(&mDns, &context, &table.SubnetMask), EFI_SUCCESS);
  ASSERT_EQ(mDns.DNSConnect(&mDns, mCard.Handle, nullptr, context), EFI_SUCCESS);
  mNetwork.AnswersDns = false;
  EXPECT_EQ(mDns.DNS_GetIdxIPbyName(&mDns, context), EFI_TIMEOUT);
  EXPECT_EQ(Now() / 1s, 10);
  mNetwork.AnswersDns = true;
  // The same context is used again without another DNSInit or DNSConnect, so a timeout must leave
  // it in working order.
  EXPECT_EQ(mDns.DNS_GetIdxIPbyName(&mDns, context), EFI_SUCCESS);
  EXPECT_EQ(gRemoteIp, Network::kServer);
}

// A global because the hook that fills it captures nothing.
std::vector<UINT64> gPercentages;

TEST_F(NetClient, FetchesTheIndexAndTheImageAndCopiesItToEveryStick) {
  const Packet image = Image(300'000);
  mNetwork.Serve("/b.idx", ElementBytes(Entry(1003, "/new.zip")));
  mNetwork.Serve("/new.zip", MakeZip("A-NAME-OF-MORE-THAN-15.CAP", image));
  host::Disk& disk = mMachine.AttachDisk(host::SataPortPath(0));
  host::Disk* sticks[] = {&mMachine.AttachUsbStick(), &mMachine.AttachUsbStick(), &mMachine.AttachUsbStick()};
  // The image does not fit on the first stick, whose old file must survive. The second holds a
  // longer old file, of which no tail may remain. The third is empty, and the disk on the SATA
  // port must get no copy.
  sticks[0]->Capacity = 1000;
  sticks[0]->Put(u"\\A-NAME-OF-MORE-THAN-15.CAP", Image(500));
  sticks[1]->Put(u"\\A-NAME-OF-MORE-THAN-15.CAP", Image(400'000));

  ASSERT_EQ(Connect(), EFI_SUCCESS);
  mCard.BytesPerPoll = 1;
  ASSERT_EQ(mHttp.GET_Idx(&mHttp, mDownload.Context, "h.example", "/b.idx"), EFI_SUCCESS);
  EXPECT_EQ(IndexOf(*mDownload.Context).Newest.Version, 1003);
  EXPECT_THAT(mNetwork.Requests, ElementsAre("GET /b.idx HTTP/1.1\r\nAccept: */*\r\nAccept-Encoding: gzip, deflate\r\n"
                                             "Host: h.example\r\nConnection: Keep-Alive\r\n\r\n"));

  mCard.BytesPerPoll = 10'000;
  gWhileReceiving = [] {
    UINT64 length = 0, received = 0;
    Ignore(gNetDownloadProtocol.GetDownloadProgress(&gNetDownloadProtocol, &length, &received));
    gPercentages.push_back(length != 0 ? received * 100 / length : 0);
  };
  ASSERT_EQ(Download(), EFI_SUCCESS);
  EXPECT_TRUE(SameBytes(mRom, image));
  // This has to come before the extra call of the hook, which appends the 0 that a finished
  // download reports.
  EXPECT_TRUE(std::ranges::is_sorted(gPercentages) && gPercentages.back() > 90);
  gWhileReceiving();
  EXPECT_EQ(gPercentages.back(), 0);

  EXPECT_THAT(disk.Files(), IsEmpty());
  EXPECT_EQ(sticks[0]->Files().size(), 1U);
  EXPECT_TRUE(sticks[0]->Get(u"\\A-NAME-OF-MORE-THAN-15.CAP") == Image(500));
  for (const host::Disk* stick : {sticks[1], sticks[2]})
    EXPECT_TRUE(stick->Get(u"\\A-NAME-OF-MORE-THAN-15.CAP") == image);
  EXPECT_EQ(sticks[1]->OpenFiles(), 0);
  // The index and the image came over the same kept connection.
  EXPECT_EQ(mNetwork.Connections, 1);
  EXPECT_EQ(mHttp.HTTPDisconnect(&mHttp, mDownload.Context), EFI_SUCCESS);
}

TEST_F(NetClient, ConnectsAgainWhenTheServerHasClosedTheKeptConnection) {
  mNetwork.Serve("/a.idx", ElementBytes(Entry(1003, "/new.zip")));
  // Ends each reply with the server closing the connection, so the second fetch has to notice this
  // and open another.
  mNetwork.TamperWithHttp = [](Reply& reply) { reply.Ending = EFI_CONNECTION_FIN; };
  ASSERT_EQ(Connect(), EFI_SUCCESS);
  const auto fetch = [&] { return mHttp.GET_Idx(&mHttp, mDownload.Context, kHost, "/a.idx"); };
  EXPECT_EQ(fetch(), EFI_SUCCESS);
  EXPECT_EQ(fetch(), EFI_SUCCESS);
  EXPECT_EQ(mNetwork.Connections, 2);
  mNetwork.AcceptsConnections = false;
  EXPECT_EQ(fetch(), EFI_CONNECTION_REFUSED);
}

TEST_F(NetClient, EndsABadDownloadSoonAndWritesNothing) {
  const Packet archive = MakeZip("NEW.CAP", Image(50'000));
  mNetwork.Serve("/new.zip", archive);
  const host::Disk& stick = mMachine.AttachUsbStick();
  // Offsets count within the archive. It is the tail of the reply, so the HTTP header before it is
  // skipped by measuring from the end.
  const auto field = [&](UINTN offset, char value) {
    return [=, size = archive.size()](Reply& reply) { reply.Text[reply.Text.size() - size + offset] ^= value; };
  };
  const auto replaced = [](std::string text) { return [=](Reply& reply) { reply.Text = text; }; };
  const auto cut = [](EFI_STATUS ending) {
    return [=](Reply& reply) { reply = {reply.Text.substr(0, 9000), ending}; };
  };
  const auto served = [](Bytes contents) {
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(contents.size()) + "\r\n\r\n" +
           std::string(contents.begin(), contents.end());
  };
  // The member's stream ends halfway, as its header says, so less comes out of it than the header promises.
  Packet halved = archive;
  // In a zip's local header the compressed size is at 18 and the lengths of the name and the extra
  // field at 26 and 28. The data starts at 30 plus both lengths.
  const UINT32 half = ReadAt<UINT32>(archive, 18) / 2;
  CopyBytes(std::span(halved).subspan(18), BytesOf(half));
  halved.resize(30 + ReadAt<UINT16>(archive, 26) + ReadAt<UINT16>(archive, 28) + half);
  constexpr EFI_STATUS kFailure = EFI_STATUS(-1);
  // A length after the blank line is body, not header. 18446744073709551617 is 2^64 + 1, which
  // would wrap to 1 and match the single byte sent, so the timeout shows that it is not accepted.
  // Offsets 21 and 25 are the top bytes of their sizes, and flipping the high bit at 26 turns the
  // name length 7 into 135.
  const std::pair<std::function<void(Reply&)>, EFI_STATUS> cases[] = {
      {[](Reply& reply) { reply.Text.replace(9, 3, "404"); }, kFailure},
      {replaced("HTTP/1.1 200 OK\r\n\r\nContent-Length: 1\r\n\r\nx"), kFailure},
      {replaced(std::string(100'000, 'x')), kFailure},
      {replaced(""), EFI_TIMEOUT},
      {replaced("HTTP/1.1 200 OK\r\nContent-Length: 18446744073709551617\r\n\r\nx"), EFI_TIMEOUT},
      {replaced("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nPK"), EFI_BAD_BUFFER_SIZE},
      {cut(EFI_CONNECTION_FIN), EFI_CONNECTION_FIN},
      {cut(EFI_CONNECTION_RESET), kFailure},
      {replaced(served(halved)), EFI_CRC_ERROR},
      {field(14, 1), EFI_CRC_ERROR},
      {field(5000, 1), EFI_CRC_ERROR},
      {field(21, 1), EFI_BAD_BUFFER_SIZE},     // The compressed size,
      {field(25, 127), EFI_BAD_BUFFER_SIZE},   // the uncompressed size,
      {field(26, -128), EFI_BAD_BUFFER_SIZE},  // and the length of the name.
  };
  ASSERT_EQ(Connect(), EFI_SUCCESS);
  for (const auto& [fault, status] : cases) {
    const host::Duration start = Now();
    mNetwork.TamperWithHttp = fault;
    EXPECT_EQ(Download(), status) << "request " << mNetwork.Requests.size();
    EXPECT_LT(Now() - start, 21s);
  }
  EXPECT_EQ(Download("/a\r\nHost: b"), EFI_INVALID_PARAMETER);
  // One request for each case, so the path with a line break was refused before anything was sent.
  EXPECT_EQ(mNetwork.Requests.size(), std::size(cases));
  EXPECT_THAT(stick.Files(), IsEmpty());

  mNetwork.TamperWithHttp = nullptr;
  EXPECT_EQ(Download(), EFI_SUCCESS);
  EXPECT_EQ(mCard.Instances(), 2);
}

TEST_F(NetClient, LetsNoMemberNameReachBeyondACapsuleInTheRoot) {
  host::Disk& stick = mMachine.AttachUsbStick();
  // With the folder in place, "EFI/A.CAP" cannot fail merely because its folder is missing.
  stick.MakeFolder(u"\\EFI");
  ASSERT_EQ(Connect(), EFI_SUCCESS);
  for (const char* name : {"EFI/A.CAP", "EFI\\A.CAP", "startup.nsh", "A.CAP.efi", "fine.cap"}) {
    mNetwork.Serve("/new.zip", MakeZip(name, Image(1000)));
    // The download succeeds for each name; an unwanted one is just not copied to the stick.
    EXPECT_EQ(Download(), EFI_SUCCESS) << name;
  }
  EXPECT_THAT(stick.Files(), ElementsAre(u"\\fine.cap"));
}

TEST_F(NetClient, ReportsEachWantOfMemoryDuringADownload) {
  mNetwork.Serve("/new.zip", MakeZip("NEW.CAP", Image(100'000)));
  ASSERT_EQ(Connect(), EFI_SUCCESS);
  host::Fault& allocations = mMachine.Pool().Allocations();
  for (UINTN skipped = 0; skipped < 4; ++skipped) {
    // Lets the given number of allocations pass and fails the next, so the four rounds hit the
    // first to the fourth. Each round also needs the one before it to have left the connection
    // usable.
    allocations.Arm(EFI_OUT_OF_RESOURCES, skipped, 1);
    EXPECT_EQ(Download(), EFI_OUT_OF_RESOURCES) << skipped;
  }
}

}  // namespace
