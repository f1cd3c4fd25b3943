#include "update/net/index_file.h"

#include "base/status_codes.h"
#include "update/net/server_text.h"

namespace {

constexpr UINTN kMostEntries = 20;

bool FindTag(std::string_view& text, std::string_view tag) {
  if (SkipPast(text, tag)) return true;
  ReportDebugMessage(u"can't find %a", tag);
  return false;
}

std::string_view FirstLine(std::string_view text) {
  text = text.substr(0, text.find('\n'));
  if (text.ends_with('\r')) text.remove_suffix(1);
  return text;
}

void GetReleaseDate(std::string_view line, IDX_DATA& entry) {
  constexpr UINT64 kFirstYear = 2000;
  entry.Day = LeadingNumber(line);
  if (SkipPast(line, "/")) entry.Month = LeadingNumber(line);
  if (SkipPast(line, "/")) entry.Year = static_cast<UINT8>(LeadingNumber(line) - kFirstYear);
  ReportDebugMessage(u"Day=%d    Month=%d    Year=%d", entry.Day, entry.Month, entry.Year);
}

void SplitRomPath(std::string_view path, char separator, IDX_DATA& entry) {
  const UINTN last = path.rfind(separator);
  entry.ROMPath = Widen(path.substr(0, last));
  entry.Name = Widen(path.substr(last + 1));
  ReportDebugMessage(u"Rom path is %s", entry.ROMPath);
  ReportDebugMessage(u"Rom name is %s", entry.Name);
}

bool GetPath(std::string_view line, IDX_DATA& entry) {
  const char separator = line.find('\\') != line.npos ? '\\' : '/';
  const UINTN first = line.find(separator);
  if (first == line.npos) {
    ReportDebugMessage(u"GetPath: can't find symbol");
    return false;
  }
  line.remove_prefix(first);
  if (!IsRequestWord(line)) {
    ReportDebugMessage(u"GetPath: path refused");
    return false;
  }
  SplitRomPath(line, separator, entry);
  return true;
}

std::optional<IDX_DATA> NextEntry(std::string_view& text) {
  IDX_DATA entry;
  if (!FindTag(text, "<version>")) return std::nullopt;
  entry.Version = LeadingNumber(text);
  ReportDebugMessage(u"Version=%04d", entry.Version);
  if (!FindTag(text, "<release-date>")) return std::nullopt;
  GetReleaseDate(FirstLine(text), entry);
  if (!FindTag(text, "<path>") || !GetPath(FirstLine(text), entry)) return std::nullopt;
  return entry;
}

}  // namespace

FirmwareIndex AnalyzeIdx(Bytes bytes) {
  for (const auto* line : {u"==========", u"AnalyzeIdx", u"=========="}) ReportDebugText(line);
  FirmwareIndex index;
  for (std::string_view text = AsText(bytes); index.EntryCount < kMostEntries; ++index.EntryCount) {
    std::optional<IDX_DATA> entry = NextEntry(text);
    if (!entry) break;
    if (index.EntryCount == 0 || entry->Version > index.Newest.Version) index.Newest = std::move(*entry);
    ReportDebugMessage(u"Now version is :%04d", index.Newest.Version);
  }
  return index;
}
