/*
 * Checks which font files get loaded from firmware, which characters they serve and how much pool
 * memory they take. The tests that need a font file build a firmware volume, add it to the
 * simulated machine's flash, and only then call GraphicalLoadFonts, since the load looks for fonts
 * there. They then examine gUiFonts, the glyph shapes that UiFont gives, or the pool's bytes in
 * use before and after.
 */
#include "gui/toolkit/text/fonts.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <set>

#include "gui/toolkit/text/text_measure.h"
#include "tests/support/folders.h"
#include "tests/support/machine.h"
#include "tests/support/shell.h"
#include "tools/volume/volume_builder.h"

namespace {

// Copies the pixels out so that two shapes can be compared by value. It reads width times height
// bytes from the top left corner, which relies on the mask's rows lying one after another with no
// gap.
std::vector<UINT8> ShapeOf(char32_t character) {
  const gfx::Mask& shape = UiFont(16).Face->GlyphOf(character, 16).Shape;
  const gfx::IntRect area = shape.Area();
  const UINT8* first = shape.At(area.Left, area.Top);
  return {first, first + area.Width() * area.Height()};
}

// No character is assigned to U+10FFFF, so what the face gives for it is its shape for a missing
// character. A character with that same shape counts as missing.
bool HasGlyph(char32_t character) { return ShapeOf(character) != ShapeOf(0x10FFFF); }

TEST(Fonts, TheBuiltInOneServesLatinAndCyrillicWhenNoFileDoes) {
  Machine machine;
  GraphicalLoadFonts();
  EXPECT_TRUE(gUiFonts.empty());
  EXPECT_TRUE(std::ranges::all_of(std::u16string(u"Azß¿œЁж°"), HasGlyph));
  EXPECT_FALSE(HasGlyph(u'设'));
}

TEST(Fonts, AKeyPicksItsFileAndAnyOtherKeyTheFirst) {
  const tools::Blob font = ReadBinaryFile(BuildPath("fonts/builtin.ttf"));
  const auto file = [](int index, Bytes contents) {
    return tools::FirmwareFile(kUiFontFiles[index], EFI_FV_FILETYPE_FREEFORM,
                               {tools::Section(EFI_SECTION_RAW, contents)});
  };
  // File 0 holds only the first 99 bytes of a font and yields no entry, so the list runs one
  // behind the keys: file 1 becomes entry 0 and file 2 entry 1. Asking for key 0 then falls back
  // to entry 0.
  const tools::Blob volume = tools::FirmwareVolume({file(0, Bytes(font).first(99)), file(1, font), file(2, font)});
  Machine machine;
  machine.Firmware().Flash.Add(volume);
  GraphicalLoadFonts();
  ASSERT_EQ(gUiFonts.size(), 2);
  EXPECT_EQ(UiFont(18, &kUiFontFiles[2]).Face, gUiFonts[1].Face.get());
  EXPECT_EQ(UiFont(18, &kUiFontFiles[0]).Face, gUiFonts[0].Face.get());
}

tools::Blob FontFile(const std::vector<tools::Blob>& sections) {
  return tools::FirmwareFile(kUiFontFiles[0], EFI_FV_FILETYPE_FREEFORM, sections);
}

// Whether loading the fonts took a block of the font's size.
bool LoadingCopies(Machine& machine, UINTN fontSize) {
  const UINTN idle = machine.Pool().BytesInUse();
  GraphicalLoadFonts();
  return machine.Pool().BytesInUse() - idle >= fontSize;
}

// The board's volume lies in memory that stays as it is; a volume in flash may be rewritten by an update while setup
// runs, and its font with it.
TEST(Fonts, AreReadWhereAVolumeInMemoryHoldsThemAndCopiedOutOfFlash) {
  const tools::Blob font = ReadBinaryFile(BuildPath("fonts/builtin.ttf"));
  for (const EFI_MEMORY_TYPE memory : {EfiLoaderCode, EfiMemoryMappedIO}) {
    tools::Blob volume = tools::FirmwareVolume({FontFile({tools::Section(EFI_SECTION_RAW, font)})});
    Machine machine;
    machine.Firmware().Flash.Add(volume).Memory = memory;
    const bool fromFlash = memory == EfiMemoryMappedIO;
    EXPECT_EQ(LoadingCopies(machine, font.size()), fromFlash) << memory;
    ASSERT_EQ(gUiFonts.size(), 1);
    // 0xFF is how erased flash reads. The glyph is first asked for after this, so it has to come
    // from the copy made at load.
    if (fromFlash) std::ranges::fill(volume, 0xFF);
    EXPECT_TRUE(HasGlyph(u'ж')) << memory;
  }
}

TEST(Fonts, AreTheFileThatTheVolumeWouldGive) {
  const tools::Blob font = ReadBinaryFile(BuildPath("fonts/builtin.ttf"));
  const tools::Blob raw = tools::Section(EFI_SECTION_RAW, font);
  // Has the same name as the good file and comes before it, but holds a broken font: taking it by
  // mistake would leave the list empty.
  tools::Blob deleted = FontFile({tools::Section(EFI_SECTION_RAW, Bytes(font).first(99))});
  deleted[sizeof(EFI_FFS_FILE_HEADER) - 1] &= ~0x10;  // the state, which ends the header
  const struct {
    std::vector<tools::Blob> Files;
    bool Copied;
  } kCases[] = {
      {{deleted, FontFile({raw})}, false},
      {{FontFile({tools::Section(EFI_SECTION_USER_INTERFACE, BytesOf(u"Font")), raw})}, false},
      // What is packed is the volume's to open.
      {{FontFile({tools::Section(EFI_SECTION_COMPRESSION, Bytes(font).first(40)), raw})}, true},
  };
  for (const auto& [files, copied] : kCases) {
    const tools::Blob volume = tools::FirmwareVolume(files);
    Machine machine;
    machine.Firmware().Flash.Add(volume);
    EXPECT_EQ(LoadingCopies(machine, font.size()), copied);
    ASSERT_EQ(gUiFonts.size(), 1);
    EXPECT_TRUE(HasGlyph(u'ж'));
  }
}

TEST(Fonts, TheBoardsFontHasEveryCharacterOfEveryLanguage) {
  Machine machine;
  machine.PrepareBoard();
  GraphicalLoadFonts();
  std::u16string texts = u"设置設定설정";
  for (const char* folder : {"resources/strings", "board/strings"}) {
    for (const auto& file : std::filesystem::directory_iterator(SourcePath(folder))) {
      const tools::Blob utf8 = ReadBinaryFile(file.path());
      // The path serves only to convert UTF-8 to UTF-16; no file of that name is opened.
      texts += std::filesystem::path(std::u8string(utf8.begin(), utf8.end())).u16string();
    }
  }
  for (const char16_t character : std::set(texts.begin(), texts.end())) {
    EXPECT_TRUE(character <= u' ' || HasGlyph(character)) << "U+" << std::hex << int{character};
  }
}

TEST(Fonts, TheGlyphCacheIsBoundedAndGoesWithTheFonts) {
  Machine machine;
  // A first use and release come before the baseline, so whatever outlives a release is already
  // counted in it.
  UiFont(18);
  GraphicalReleaseFonts();
  const UINTN idle = machine.Pool().BytesInUse();
  const int width = TextMeasureWidth(u"Boot", UiFont(18));
  // 300 sizes of three characters ask for 900 large glyphs, while the pool may grow by less than 3
  // MiB. "Boot" must still measure the same afterwards.
  for (int size = 100; size < 400; ++size) TextMeasureWidth(u"WM@", UiFont(size));
  EXPECT_LT(machine.Pool().BytesInUse(), idle + (3 << 20));
  EXPECT_EQ(TextMeasureWidth(u"Boot", UiFont(18)), width);
  GraphicalReleaseFonts();
  EXPECT_EQ(machine.Pool().BytesInUse(), idle);
}

TEST(Fonts, SurviveEveryAllocationThatCanFail) {
  // Each round fails one allocation, a step later than the round before. The first round in which
  // none was struck has run past the last allocation, and ends the loop; only there must the width
  // be right.
  for (UINTN spared = 0;; ++spared) {
    Machine machine;
    machine.Pool().Allocations().Arm(EFI_OUT_OF_RESOURCES, spared, 1);
    const int width = TextMeasureWidth(u"B", UiFont(18));
    if (machine.Pool().Allocations().Struck()) continue;
    EXPECT_GT(width, 0);
    return;
  }
}

}  // namespace
