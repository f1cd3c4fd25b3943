#include <regex>

#include <gmock/gmock.h>

#include "base/variables.h"
#include "engine/boot/boot_flow.h"
#include "settings.h"
#include "tests/support/capsules.h"
#include "tests/support/folders.h"
#include "tests/support/network.h"
#include "tests/support/qemu_network.h"

namespace {

using testing::HasSubstr;

const std::string kIndexPath = std::string(kIndexPathPrefix) + "/AM4/private/" + std::string(kFirmwareModel) + ".idx";

class InternetUpdate : public testing::Test {
 protected:
  void SetUp() override {
    mNetwork.Serve("/fw/1003.zip", MakeZip("FETCHED.CAP", mCapsule));
    mBoard.Variables().Set(kUpdateRequestName, kUpdateRequestGuid, BytesOf(UINT8{1}), kStoredBoot);
    mNetwork.PowerOn(mBoard);
    ASSERT_TRUE(mBoard.AwaitTrace(Qemu::kSetupShown));
    mBoard.Press(Key::Down, Key::Enter, Key::Enter);  // via Internet
  }

  static std::string IndexOffering(std::initializer_list<std::string> versions) {
    std::string index;
    for (const std::string& version : versions) {
      index.append("<version> ").append(version).append("\r\n<release-date> 24/12/2026\r\n<path> \\fw\\");
      index.append(version).append(".zip\r\n");
    }
    return index;
  }
  void Offer(std::initializer_list<std::string> versions) const {
    mNetwork.Serve(kIndexPath, ElementBytes(IndexOffering(versions)));
  }

  void AcceptTheOfferAndFlash() {
    mBoard.Press(Key::Enter);
    ASSERT_TRUE(mBoard.AwaitTrace("image accepted"));
    mBoard.Send(Key::Enter);
    ASSERT_TRUE(mBoard.AwaitTrace("flash chip holds " + DigestOfImageIn(mCapsule)));
    mBoard.PowerOff();
    const std::string copy = mBoard.State() / "copy";
    RunShell("mcopy -i " + mBoard.State() / "usb.img" + " ::FETCHED.CAP " + copy);
    EXPECT_TRUE(ReadBinaryFile(copy) == mCapsule);
  }

  const std::vector<UINT8> mCapsule = ReadBinaryFile(BuildPath("firmware/stick/VANTA-1003.CAP"));
  QemuNetwork mNetwork;
  Qemu mBoard;
};

TEST_F(InternetUpdate, FlashesTheNewestImageOverDhcp) {
  Offer({"1001", "1003", "1002"});
  mBoard.Press(Key::Enter, Key::Enter);
  ASSERT_TRUE(mBoard.AwaitTrace("Now version is :1003"));
  AcceptTheOfferAndFlash();
  EXPECT_THAT(mNetwork.DnsmasqLog(), HasSubstr("DHCPACK"));
  EXPECT_EQ(mNetwork.AccessLog(), "192.168.1.100 " + kIndexPath + " 200\n192.168.1.100 /fw/1003.zip 200\n");
}

TEST_F(InternetUpdate, IsUpToDateOverFixedAddressesUntilANewerImageAppears) {
  Offer({"1001", "1002"});
  mBoard.Press(Key::Down, Key::Down, Key::Enter, Key::Enter);
  mBoard.Type(u"192\t168\t1\t7\t255\t255\t255\t0\t192\t168\t1\t1\t192\t168\t1\t1\t\t");
  mBoard.Press(Key::Enter);
  ASSERT_TRUE(mBoard.AwaitTrace("Now version is :1002"));
  // Had that been an offer, this would ask the server for it.
  mBoard.Press(Key::Enter);

  Offer({"1002", "1003"});
  mBoard.Press(Key::Enter);  // "Internet (Online)"
  ASSERT_TRUE(mBoard.AwaitTrace("Now version is :1003"));
  AcceptTheOfferAndFlash();
  const std::string indexRequest = "192.168.1.7 " + kIndexPath + " 200\n";
  EXPECT_EQ(mNetwork.AccessLog(), indexRequest + indexRequest + "192.168.1.7 /fw/1003.zip 200\n");
  EXPECT_THAT(mNetwork.DnsmasqLog(), testing::Not(HasSubstr("DHCPDISCOVER")));
}

TEST_F(InternetUpdate, TakesAPortalsPageOrACompressedIndexForNoIndex) {
  mNetwork.Serve(kIndexPath, ElementBytes(std::string_view("<html><body>Sign in first</body></html>\n")));
  mBoard.Press(Key::Enter, Key::Enter);  // DHCP
  ASSERT_TRUE(mBoard.AwaitTrace("GET_Idx: no entry"));

  const TemporaryFolder folder;
  WriteBinaryFile(folder / "index", ElementBytes(IndexOffering({"1003"})));
  RunShell("gzip " + folder / "index");
  mNetwork.Serve(kIndexPath + ".gz", ReadBinaryFile(folder / "index.gz"));
  mBoard.Press(Key::Enter, Key::Enter, Key::Enter, Key::Enter);  // OK, "Internet (Offline)", DHCP
  ASSERT_TRUE(mBoard.AwaitTrace("GET_Idx: no entry"));
  const std::string request = "192.168.1.100 " + kIndexPath + " 200\n";
  EXPECT_EQ(mNetwork.AccessLog(), request + request);
  EXPECT_EQ(mNetwork.CompressedLog(), request);
}

// Debian's concentrator ends each session just after it began, and the board must not wait to hear that: a board
// that missed the end would give up on the silent session with a line of its own.
TEST_F(InternetUpdate, FailsAtOnceWhenTheConcentratorEndsTheSession) {
  mBoard.Press(Key::Down, Key::Enter, Key::Enter);  // PPPoE
  mBoard.Type(u"alice@example.net\topen-sesame\t\t");
  mBoard.Send(Key::Enter);
  const std::regex ended("Discovery fail|DISCOVERY_FAIL");
  EXPECT_TRUE(mBoard.Await([&] { return std::regex_search(mBoard.Trace(), ended); }));
  EXPECT_THAT(mBoard.Trace(), testing::Not(HasSubstr("Session = "))) << "it waited for the session";
}

}  // namespace
