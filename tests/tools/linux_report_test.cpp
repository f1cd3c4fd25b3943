/*
 * Runs the tools/linux-report script in busybox on an imitation of sysfs in a temporary folder,
 * and checks the boot variables that it prints.
 */
#include <gmock/gmock.h>

#include "tests/support/folders.h"
#include "tests/support/shell.h"

namespace {

constexpr char kGlobalVariables[] = "-8be4df61-93ca-11d2-aa0d-00e098032b8c";

// As Debian's kernel shows it: each file of efivarfs holds the attributes, then the value, and refuses to seek.
class LinuxSysfs {
 public:
  LinuxSysfs() { RunShell("mkdir -p " + mRoot / "firmware/efi/efivars " + mRoot / "firmware/acpi/tables"); }

  void SetVariable(const std::string& name, UINT32 attributes, UINT16 value) const {
    // Low bytes come first: attributes 0x06 and value 0x0021 give 06 00 00 00 21 00. A script that
    // did not skip four bytes would print 0006.
    const UINT8 file[] = {UINT8(attributes),       UINT8(attributes >> 8), UINT8(attributes >> 16),
                          UINT8(attributes >> 24), UINT8(value),           UINT8(value >> 8)};
    WriteBinaryFile(mRoot / ("firmware/efi/efivars/" + name + kGlobalVariables), file);
  }

  // Debian's busybox, as the initramfs runs it.
  std::string Report() const {
    // Ordinary files can seek, so strace makes lseek fail with ESPIPE, and -f extends this to the
    // processes that the script starts.
    return RunShell("strace -f -o /dev/null -e trace=lseek -e inject=lseek:error=ESPIPE " +
                    BuildPath("debian/unpacked/bin/busybox") + " sh " + SourcePath("tools/linux-report") + " " +
                    mRoot.Path());
  }

 private:
  TemporaryFolder mRoot;
};

TEST(LinuxReport, ReadsTheValuesOfVariablesNotTheirAttributes) {
  LinuxSysfs sys;
  sys.SetVariable("BootCurrent", 0x06, 0x0021);
  EXPECT_THAT(sys.Report(), testing::HasSubstr("Linux: BootCurrent 0021, BootNext none"));
  sys.SetVariable("BootNext", 0x07, 0x00AB);
  EXPECT_THAT(sys.Report(), testing::HasSubstr("Linux: BootCurrent 0021, BootNext 00AB"));
}

}  // namespace
