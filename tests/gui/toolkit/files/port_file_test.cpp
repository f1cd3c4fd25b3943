#include "gui/toolkit/files/port_file.h"

#include <gmock/gmock.h>

#include "base/format.h"
#include "base/protocols.h"
#include "base/text.h"
#include "engine/boot/engine.h"
#include "gui/toolkit/files/volume_path.h"
#include "platform/uefi/firmware_volume_block.h"
#include "tests/support/machine.h"
#include "tools/volume/volume_builder.h"

namespace {

Bytes TextBytes(std::string_view text) { return ElementBytes(text); }

std::string Take(PortFile& file, size_t count) {
  std::vector<UINT8> bytes(count);
  return {bytes.begin(), bytes.begin() + file.Read(bytes)};
}

std::string Contents(const std::unique_ptr<PortFile>& file) { return file ? Take(*file, file->Length()) : "(none)"; }

std::unique_ptr<PortFile> Open(std::string_view path) {
  return PortOpenVolumePath(path, EFI_FILE_MODE_READ, EFI_SECTION_RAW);
}

class PortFiles : public testing::Test {
 protected:
  ~PortFiles() override {
    for (const host::Disk* disk : mDisks) EXPECT_EQ(disk->OpenFiles(), 0);
  }

  Machine mMachine;
  std::array<host::Disk*, 3> mDisks = {&mMachine.AttachUsbStick(), &mMachine.AttachUsbStick(),
                                       &mMachine.AttachUsbStick()};
};

TEST_F(PortFiles, TheBuiltInFontOpensByItsExactNameOnly) {
  mDisks[0]->Put(u"\\a.png", TextBytes("a"));
  EXPECT_THAT(Contents(PortFileOpen("DroidSans.ttf")), testing::StartsWith(std::string("\0\1\0\0", 4)));
  for (const char* name : {"droidsans.ttf", "/DroidSans.ttf", "file:/a.png", "a.png", ""}) {
    EXPECT_FALSE(PortFileOpen(name)) << name;
  }
}

TEST_F(PortFiles, NoReadOrSeekLeavesTheFile) {
  mDisks[0]->Put(u"\\digits", TextBytes("0123456789"));
  const std::pair<const char*, EFI_STATUS> cases[] = {{"DroidSans.ttf", EFI_INVALID_PARAMETER},
                                                      {"file://digits", EFI_NOT_FOUND}};
  for (const auto& [path, refusal] : cases) {
    const auto file = PortFileOpen(path);
    const std::string whole = Contents(file);
    ASSERT_EQ(file->Seek(whole.size() - 8, PORT_SEEK_SET), EFI_SUCCESS);
    EXPECT_TRUE(file->Skip(2));
    EXPECT_EQ(Take(*file, 7), "");
    EXPECT_EQ(file->Seek(7, PORT_SEEK_CUR), refusal);
    EXPECT_EQ(file->Seek(~UINT64{0}, PORT_SEEK_CUR), refusal);
    EXPECT_EQ(file->Seek(0, PORT_SEEK_ORIGIN{3}), EFI_INVALID_PARAMETER);
    EXPECT_EQ(Take(*file, 6), whole.substr(whole.size() - 6));
    EXPECT_TRUE(file->Rewind());
    EXPECT_EQ(Take(*file, 3), whole.substr(0, 3));
    EXPECT_EQ(file->Seek(0, PORT_SEEK_END), EFI_SUCCESS);
    EXPECT_EQ(file->Position(), whole.size());
  }
}

TEST_F(PortFiles, AShortOrFailedReadIsReportedAsItWas) {
  mDisks[0]->Put(u"\\digits", TextBytes("0123456789"));
  const auto file = PortFileOpen("file://digits");
  mDisks[0]->LargestTransfer = 4;
  EXPECT_EQ(Take(*file, 10), "0123");
  EXPECT_EQ(Take(*file, 2), "45");
  mDisks[0]->Reads.Arm(EFI_DEVICE_ERROR);
  EXPECT_EQ(Take(*file, 2), "");
  EXPECT_EQ(file->Position(), 6);
}

TEST_F(PortFiles, AFileIsSoughtOnTheOwnVolumeThenOnTheNamedOneThenInOrder) {
  EFI_LOADED_IMAGE_PROTOCOL image{.DeviceHandle = mDisks[2]->Handle};
  ASSERT_EQ(InstallProtocol(gDriverImageHandle, image), EFI_SUCCESS);
  for (const int volume : {0, 1, 2}) mDisks[volume]->Put(u"\\all", TextBytes(std::to_string(volume)));
  for (const int volume : {0, 1}) mDisks[volume]->Put(u"\\img\\two", TextBytes(std::to_string(volume)));
  mDisks[1]->Put(u"\\" + std::u16string(506, u'n'), TextBytes("long"));

  const std::pair<std::string, const char*> cases[] = {
      {"FILE://all", "2"},
      {"file://img\\two", "0"},
      {"file://Fs1:\\all", "1"},
      {"file://fs2:\\img\\two", "0"},
      {"file://fs1:/all", "(none)"},
      {"file://missing", "(none)"},
      {"file://" + std::string(506, 'n'), "long"},
  };
  for (const auto& [path, contents] : cases) EXPECT_EQ(Contents(PortFileOpen(path)), contents) << path;
}

TEST_F(PortFiles, ALabelWinsOverTheLettersOfAPath) {
  mDisks[1]->Label = u"backup stick";
  mDisks[1]->Put(u"\\a", TextBytes("one"));
  for (const char* path : {"fs1:\\a", "backup_stick:\\a", "backup:\\a", "b:\\a"})
    EXPECT_EQ(Contents(Open(path)), "one") << path;
  for (const char* path : {"", "fs1", "fs:\\a", "fs3:\\a", "fs18446744073709551617:\\a", "Backup:\\a", "x1:\\a"}) {
    EXPECT_FALSE(Open(path)) << path;
  }
}

TEST_F(PortFiles, FirmwareFilesAreFoundByGuidOrByName) {
  static const tools::Blob volume = tools::FirmwareVolume({
      tools::FirmwareFile(Guid("12345678-9ABC-4000-8000-000000000001"), EFI_FV_FILETYPE_FREEFORM,
                          {tools::Section(EFI_SECTION_RAW, TextBytes("first"))}),
      tools::FirmwareFile(Guid("12345678-DEF0-4000-8000-000000000002"), EFI_FV_FILETYPE_FREEFORM,
                          {tools::Section(EFI_SECTION_PE32, TextBytes("code")),
                           tools::Section(EFI_SECTION_USER_INTERFACE, BytesOf(u"Logo")),
                           tools::Section(EFI_SECTION_RAW, TextBytes("second"))}),
  });
  host::Volume& files = mMachine.Firmware().Flash.Add(volume);
  files.ReadFile = [](EFI_FIRMWARE_VOLUME2_PROTOCOL*, const EFI_GUID*, void** buffer, UINTN* size, UINT8*, UINT32*,
                      UINT32*) EFIAPI {
    *size = 5;
    *buffer = PoolBuffer::CopyOf(TextBytes("whole")).Release();
    return EFI_SUCCESS;
  };
  const std::pair<const char*, const char*> cases[] = {
      {"fv0:12345678", "first"}, {"FV0:\\12345678def0", "second"}, {"fv0:/LOGO", "second"}, {"fv0:Logo:0x10", "code"},
      {"fv0:Logo:0", "whole"},   {"fv0:Logo:17", "(none)"},        {"fv0:Log", "(none)"},   {"fv1:Logo", "(none)"},
  };
  for (const auto& [path, contents] : cases) EXPECT_EQ(Contents(Open(path)), contents) << path;

  // One block of 64 bytes, then the rest in blocks of one.
  EFI_FIRMWARE_VOLUME_BLOCK_PROTOCOL& blocks = files;
  blocks.GetBlockSize = [](EFI_FIRMWARE_VOLUME_BLOCK_PROTOCOL*, UINT64 block, UINTN* size, UINTN* count) EFIAPI {
    *size = block == 0 ? 64 : 1;
    *count = block == 0 ? 1 : volume.size() - 64;
    return block <= 1 ? EFI_SUCCESS : EFI_INVALID_PARAMETER;
  };
  EXPECT_EQ(Contents(Open("fv0:")), std::string(volume.begin(), volume.end()));
}

TEST_F(PortFiles, RangesOfDisksAndMemory) {
  // Each byte of the disk tells in which 256 bytes it lies.
  EFI_DISK_IO_PROTOCOL disk{};
  disk.ReadDisk = [](EFI_DISK_IO_PROTOCOL*, UINT32, UINT64 offset, UINTN size, void* buffer) EFIAPI {
    for (UINTN i = 0; i < size; ++i) static_cast<char*>(buffer)[i] = static_cast<char>('0' + (offset + i) / 256);
    return EFI_SUCCESS;
  };
  ASSERT_EQ(InstallProtocol(mDisks[1]->Handle, disk), EFI_SUCCESS);
  mDisks[1]->Media.BlockSize = 512;
  mDisks[1]->Media.LastBlock = 1;
  EXPECT_EQ(Contents(Open("b1:200:100")), std::string(256, '2'));
  EXPECT_EQ(Contents(Open("b1:0x2FF")), "2" + std::string(256, '3'));
  EXPECT_FALSE(Open("b1:401"));

  const char memory[] = "in memory";
  EXPECT_EQ(Contents(Open(Narrow(FormatWideString(u"a:%lx:6", reinterpret_cast<UINTN>(memory + 3))))), "memory");
  EXPECT_EQ(Open("a:FFFFFFFFFFFFFF00")->Length(), 256);
}

TEST_F(PortFiles, ALoadFileDeviceGivesAllOrNothing) {
  EFI_LOAD_FILE_PROTOCOL loader{};
  loader.LoadFile = [](EFI_LOAD_FILE_PROTOCOL*, const EFI_DEVICE_PATH_PROTOCOL*, BOOLEAN, UINTN* size, void* buffer)
                        EFIAPI {
                          if (std::exchange(*size, 6) < 6) return EFI_BUFFER_TOO_SMALL;
                          memcpy(buffer, "loaded", 6);
                          return EFI_SUCCESS;
                        };
  ASSERT_EQ(InstallProtocol(mDisks[0]->Handle, loader), EFI_SUCCESS);
  const auto file = Open("l0:");
  EXPECT_EQ(Take(*file, 5), "");
  EXPECT_EQ(file->Seek(1, PORT_SEEK_SET), EFI_UNSUPPORTED);
  EXPECT_EQ(Contents(file), "loaded");
}

}  // namespace
