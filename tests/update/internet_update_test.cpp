/*
 * Drives the internet page of the update utility on a simulated machine and network, from the
 * choice of a connection type to the flashed chip. The fixture's constructor offers version 1003
 * with the good capsule. A test then plugs in cards, boots, connects, and follows the texts on the
 * screen, while the network records the lookups and requests for checking. A working connection is
 * kept when the page closes, but a failed attempt must leave the page offline, and the tests that
 * try several times depend on which of the two they meet.
 */
#include <gmock/gmock.h>

#include "engine/core/variables/board_setup.h"
#include "tests/support/network.h"
#include "tests/support/shown_texts.h"
#include "tests/support/update_test.h"
#include "update/net_connection.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr char kIndexPath[] = "/pub/VELK/mb/idx/AM4/private/VANTA-K100Q-X-R2.idx";
constexpr char kArchivePath[] = "/FW/AM4/NEW.ZIP";
constexpr auto kLongestWait = 120s;

// The path is kArchivePath written with backslashes, so the two have to change together. The
// client is expected to ask for it with slashes.
std::string IndexOffering(const std::string& version) {
  return "<version> " + version + "\r\n<release-date> 03/20/2018\r\n<path> \\FW\\AM4\\NEW.ZIP\r\n";
}

struct InternetUpdate : UpdateTest {
  InternetUpdate() { Offer("1003", capsule); }

  // A later call replaces what is served. Only the index can move to another path; the archive
  // stays at kArchivePath.
  void Offer(const std::string& version, Bytes image, const char* indexPath = kIndexPath) {
    network.Serve(indexPath, ElementBytes(IndexOffering(version)));
    network.Serve(kArchivePath, MakeZip("NEW.CAP", image));
  }

  void PressTwice(std::u16string_view option) {
    machine.Click(option);
    machine.Press(Key::Enter);
  }

  // The cards go in before the boot. The member card ends up at the last one, so {false, true}
  // leaves it at the second card, the one with a cable.
  void ChooseInternet(std::initializer_list<bool> cables = {true}) {
    for (const bool pluggedIn : cables) card = &network.AddCard(pluggedIn);
    BootIntoUtility();
    PressTwice(u"via Internet");
  }

  void Dial(std::u16string_view password) {
    PressTwice(u"PPPoE");
    machine.Type(u"alice@example.net\t");
    machine.Type(password);
    machine.Click(u"OK");
  }

  void ConnectFixed() {
    PressTwice(u"Fixed IP");
    machine.Type(u"192\t168\t1\t7\t255\t255\t300\t0\t192\t168\t1\t1\t192\t168\t1\t1");
    machine.Click(u"OK");
  }

  // Call this once a connection has been started. One Enter accepts the offer and downloads it,
  // the next one flashes. A failed ASSERT leaves only this helper, not the test that called it.
  void ExpectOfferFlashes() {
    ASSERT_TRUE(Await(kStrNetLatestFile, kLongestWait));
    ASSERT_TRUE(EnterLeadsTo(kStrNetDownloaded));
    EXPECT_TRUE(EnterLeadsTo(kStrUpdateSucceeded));
    EXPECT_TRUE(ChipHolds(capsule));
  }

  // Works on a copy and stores it again with the same GUID and attributes, so a single byte
  // differs afterwards. The variable must exist already, because the result of Find is
  // dereferenced.
  void ChangeStoredByte(const CHAR16* name, UINTN offset, UINT8 value) {
    auto variable = *machine.Variables().Find(name);
    variable.Data[offset] = value;
    machine.Variables().Set(name, variable.Guid, variable.Data, variable.Attributes);
  }

  Network network;
  host::NetworkCard* card = nullptr;
};

TEST_F(InternetUpdate, OverDhcpDownloadsWithProgressCopiesToTheStickAndFlashes) {
  ChooseInternet();
  card->BytesPerPoll = 1;
  PressTwice(u"DHCP");
  ASSERT_TRUE(Await(kStrNetLatestFile));
  EXPECT_TRUE(machine.Shows(u"NEW.ZIP"));
  EXPECT_FALSE(machine.Shows(kStrNetDownloading));
  EXPECT_THAT(network.Lookups, ElementsAre("update.example.com@192.0.2.53"));

  // The connection outlives the page.
  machine.Click(u"Cancel");
  // Moving the pointer over the button must not open the page; the click does. The lookup count
  // stays at one because the second visit uses the connection that is already up.
  const ShownText button = *FindShownText(u"Internet (Online)");
  machine.MovePointer(button.MiddleX(), button.MiddleY());
  EXPECT_FALSE(machine.Shows(kStrNetLatestFile));
  machine.Click(button.Text);
  ASSERT_TRUE(Await(kStrNetLatestFile));
  EXPECT_EQ(network.Lookups.size(), 1U);

  machine.Queue(Key::Enter);
  EXPECT_TRUE(machine.WaitUntil([&] { return machine.Shows(u"Progress: "); }));
  ASSERT_TRUE(Await(kStrNetDownloaded, kLongestWait));
  EXPECT_THAT(network.Requests.back(), HasSubstr(kArchivePath));
  EXPECT_EQ(stick.Get(u"NEW.CAP"), capsule);
  EXPECT_TRUE(EnterLeadsTo(kStrUpdateSucceeded));
  EXPECT_TRUE(ChipHolds(capsule));
}

TEST_F(InternetUpdate, OverPppoeWithEitherLoginLeavesNoTraceOfIt) {
  for (const auto login : {Concentrator::Login::Pap, Concentrator::Login::Chap}) {
    machine.PowerCycle();
    // Gives each login a concentrator in its initial state, so nothing of the PAP round carries
    // over into the CHAP round.
    network.Pppoe = {};
    network.Pppoe.Asks = login;
    ChooseInternet();
    // As typed, and as sent.
    machine.Pool().WatchFor(
        {ElementBytes(std::u16string_view(u"open-sesame")), ElementBytes(std::string_view("open-sesame"))});
    Dial(u"open-sesame");
    ExpectOfferFlashes();
    // The link keeps the password for the peer's later challenges, until it ends.
    bool disconnected = false;
    // NetDisconnect runs within the machine, and the flag is set after it returns. The memory is
    // searched only then, because the password may rightly be held until that point.
    machine.Start([&] { NetDisconnect(), disconnected = true; });
    ASSERT_TRUE(machine.WaitUntil([&] { return disconnected; }));
    EXPECT_FALSE(machine.Pool().HoldsSecret());
    EXPECT_THAT(machine.Firmware().DebugOutput, Not(AnyOf(HasSubstr("alice"), HasSubstr("sesame"))));
  }
}

TEST_F(InternetUpdate, EveryConnectionTypeMovesOnToTheSecondController) {
  const std::function<void()> ways[] = {[&] { PressTwice(u"DHCP"); }, [&] { Dial(u"open-sesame"); },
                                        [&] { ConnectFixed(); }};
  for (const auto& connect : ways) {
    machine.PowerCycle();
    // The first controller has no cable, so each connection type has to pass over it and succeed
    // with the second.
    ChooseInternet({false, true});
    connect();
    ExpectOfferFlashes();
  }
}

TEST_F(InternetUpdate, AConcentratorThatHangsUpFailsTheConnectionAtOnce) {
  // The Ethernet header fills bytes 0 to 13 and PPPoE's version and type byte 14, which puts the
  // packet code at 15.
  network.Pppoe.HangsUpAfter = [](Bytes frame) { return frame[15] == 0x65; };  // the PADS
  ChooseInternet();
  PressTwice(u"PPPoE");
  machine.Type(u"alice@example.net\topen-sesame");
  const host::Duration start = machine.Firmware().Time.Now();
  machine.Click(u"OK");
  ASSERT_TRUE(Await(kStrNetConnectionFailed));
  EXPECT_LT(machine.Firmware().Time.Now() - start, 1s);
}

TEST_F(InternetUpdate, AnUpToDateBoardIsToldSoByTheServerThatItsFlagChooses) {
  machine.Variables().Set(u"FTMActiveFlag", Guid("4034591C-48EA-4CDC-864F-E7CB61CFD0F2"), BytesOf(UINT8{0}));
  // Version 1002 is what the board already runs. The constructor's offer of 1003 is still served
  // under kIndexPath, so asking there by mistake would show an update instead of the message.
  Offer("1002", capsule, "/pub/VELK/mb/idx/Z2/VANTA-K100Q-X-R2.idx");
  ChooseInternet();
  ConnectFixed();
  EXPECT_TRUE(Await(kStrNetUpToDate));
  EXPECT_THAT(network.Lookups, ElementsAre("download.example.com@192.168.1.1"));
  EXPECT_TRUE(EnterLeadsTo(kStrUpdateOnline));
}

TEST_F(InternetUpdate, ASilentResolverIsReplacedByTheFallbackTwice) {
  network.AnswersDns = false;
  ChooseInternet();
  ConnectFixed();
  EXPECT_TRUE(Await(kStrNetConnectionFailed, kLongestWait));
  // The typed resolver is asked once and the fallback twice before the attempt is given up.
  EXPECT_THAT(network.Lookups,
              ElementsAre(HasSubstr("@192.168.1.1"), HasSubstr("@192.0.2.53"), HasSubstr("@192.0.2.53")));
}

TEST_F(InternetUpdate, EachFailureEndsInItsMessageAndTheNextAttemptWorks) {
  const auto dhcp = [&] { PressTwice(u"DHCP"); };
  const auto download = [&] {
    Dial(u"open-sesame");
    ASSERT_TRUE(Await(kStrNetLatestFile));
    machine.Press(Key::Enter);
  };
  const auto spoilArchive = [&](const std::function<void(Blob&)>& spoil) {
    Blob archive = MakeZip("NEW.CAP", capsule);
    spoil(archive);
    network.Serve(kArchivePath, archive);
  };
  // Spoils just the replies to requests for the given path. A fault in the archive thus lets the
  // index through, and the attempt gets as far as the download.
  const auto spoilReplies = [&](const std::function<void(Network::Reply&)>& spoil, const char* path) {
    network.TamperWithHttp = [this, spoil, path](Network::Reply& reply) {
      if (network.Requests.back().find(path) != std::string::npos) spoil(reply);
    };
  };
  const auto notFound = [](Network::Reply& reply) { reply.Text.replace(reply.Text.find("200"), 3, "404"); };
  const auto serveIndex = [&](const std::string& body) { network.Serve(kIndexPath, ElementBytes(body)); };
  const TemporaryFolder folder;
  WriteBinaryFile(folder / "index", ElementBytes(IndexOffering("1003")));
  const std::string compressed = RunShell("gzip -c " + folder / "index");
  const auto cut = [](Network::Reply& reply) {
    reply = {reply.Text.substr(0, reply.Text.size() - 10), EFI_DEVICE_ERROR};
  };
  const struct {
    const char* Name;
    std::function<void()> Attempt;
    EFI_STRING_ID Message;
  } failures[] = {
      {"no cable", [&] { card->Wire = nullptr, dhcp(); }, kStrNetConnectionFailed},
      {"no lease", [&] { network.GivesLeases = false, dhcp(); }, kStrNetConnectionFailed},
      {"no server", [&] { network.AcceptsConnections = false, dhcp(); }, kStrNetConnectionFailed},
      {"wrong password", [&] { Dial(u"guess"); }, kStrNetConnectionFailed},
      {"no index", [&] { spoilReplies(notFound, kIndexPath), dhcp(); }, kStrNetNotFound},
      {"no archive", [&] { spoilReplies(notFound, kArchivePath), download(); }, kStrNetNotFound},
      {"cut download", [&] { spoilReplies(cut, kArchivePath), download(); }, kStrNetNotFound},
      {"bad CRC", [&] { spoilArchive([](Blob& zip) { zip[14] ^= 1; }), download(); }, kStrNetNotFound},
      // A server that honours our Accept-Encoding, and a captive portal.
      {"compressed index", [&] { serveIndex(compressed), dhcp(); }, kStrNetNotFound},
      {"portal page", [&] { serveIndex("<html><body>Sign in to use the network</body></html>\n"), dhcp(); },
       kStrNetNotFound},
  };

  ChooseInternet();
  for (const auto& failure : failures) {
    failure.Attempt();
    ASSERT_TRUE(Await(failure.Message, kLongestWait)) << failure.Name;
    EXPECT_FALSE(network.Pppoe.Online) << failure.Name;
    // Undoes the faults of the card and the network. A spoiled archive or index stays in service
    // until the next one replaces it, which is why the good offer is repeated after the loop.
    card->Wire = &network;
    network.GivesLeases = network.AcceptsConnections = true;
    network.TamperWithHttp = nullptr;
    machine.Press(Key::Enter);
    // The button says Offline after each failure, PPPoE ones included, so the next attempt starts
    // again at the choice of type.
    machine.Click(u"Internet (Offline)");
  }
  EXPECT_THAT(stick.Files(), IsEmpty());
  EXPECT_TRUE(ChipIsUntouched());
  Offer("1003", capsule);
  dhcp();
  ExpectOfferFlashes();
}

TEST_F(InternetUpdate, ABadDownloadIsRefusedBeforeItsDriverRuns) {
  const std::pair<Blob, EFI_STRING_ID> downloads[] = {
      {Tampered(), kStrUpdateNotProper},
      {Foreign(), kStrUpdateNotProper},
      {Blob(capsule.begin(), capsule.end() - 1), kStrUpdateNotUefi},
  };
  ChooseInternet();
  PressTwice(u"DHCP");
  for (const auto& [image, message] : downloads) {
    Offer("1003", image);
    ASSERT_TRUE(Await(kStrNetLatestFile));
    EXPECT_TRUE(EnterLeadsTo(message));
    machine.Press(Key::Enter);
    // Refusing an image does not end the connection: the button still says Online, and the page
    // goes straight to the next offer.
    machine.Click(u"Internet (Online)");
  }
  EXPECT_EQ(DriverStarts(), 0);
  EXPECT_TRUE(ChipIsUntouched());
  Offer("1003", capsule);
  ExpectOfferFlashes();
}

TEST_F(InternetUpdate, EnablesTheNetworkStackOnlyWhenToldToAndAbleTo) {
  constexpr UINTN kPolicy = offsetof(BOARD_SETUP_DATA, NetworkBootPolicy);
  BootIntoUtility();
  // Taken before the policy is changed. After the utility has enabled the network, the whole
  // variable must equal this copy, which shows that the policy is back and no other byte was
  // touched.
  const Blob setup = machine.Variables().Data(kBoardSetupName);
  ChangeStoredByte(u"NetworkStackVar", 0, 0);
  ChangeStoredByte(kBoardSetupName, kPolicy, 4);
  // Forgets the writes made so far, those of the test included, so the check for an empty list
  // below covers the utility alone.
  machine.Variables().Written().clear();
  PressTwice(u"via Internet");
  ASSERT_TRUE(machine.Shows(kStrNetAskEnable));
  machine.Click(u"No");

  machine.Variables().FailReads(EFI_DEVICE_ERROR, kBoardSetupName);
  machine.Click(u"Internet (Offline)");
  EXPECT_TRUE(EnterLeadsTo(kStrNetEnableFailed));
  machine.Press(Key::Enter);
  EXPECT_THAT(machine.Variables().Written(), IsEmpty());

  machine.Variables().Reads().Clear();
  machine.Click(u"Internet (Offline)");
  machine.Press(Key::Enter);
  EXPECT_EQ(machine.Resets(), 1);
  EXPECT_EQ(machine.Variables().Data(kBoardSetupName), setup);

  // Enabling takes effect through a reset, after which the utility comes up by itself. No card was
  // ever added here, so the connection at the end has to fail.
  machine.Restart();
  ASSERT_TRUE(Await(kStrUpdateAskMethod));
  PressTwice(u"via Internet");
  ASSERT_TRUE(machine.Shows(kStrNetAskType));
  ConnectFixed();
  EXPECT_TRUE(machine.Shows(kStrNetConnectionFailed)) << "there is no controller";
}

}  // namespace
