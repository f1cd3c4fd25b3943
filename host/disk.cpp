/*
 * Serves an in-memory file tree through the UEFI file system and file protocols, beside a block
 * device that reads as blank. The disk owns a list of entries with absolute paths and a list of
 * open handles. Each handle refers to one entry, so handles on the same file share its contents
 * but keep their own position. Reads and writes ask the disk's fault counters before they touch an
 * entry. Both containers are linked lists because element addresses serve as identity and must
 * survive insertions.
 */
#include "host/disk.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/protocols.h"
#include "base/text.h"

namespace host {
namespace {

constexpr UINT32 kBlockSize = 512;

// \EFI\BOOT gives \EFI, and \EFI gives the empty root path. The root holds no backslash, so rfind
// returns npos and the root is its own parent.
std::u16string_view ParentOf(std::u16string_view path) { return path.substr(0, path.rfind(u'\\')); }

// The root is the empty path.
std::u16string Resolve(std::u16string_view folder, std::u16string_view name) {
  // A leading backslash makes the name absolute. Otherwise "..\A" in \EFI\BOOT first cuts the path
  // to \EFI, then gives \EFI\A. A ".." at the root stays there.
  std::u16string path(name.starts_with(u'\\') ? u"" : folder);
  for (const std::u16string_view step : Split(name, u'\\')) {
    if (step == u"..") path.resize(ParentOf(path).size());
    if (step != u".." && step != u".") path.append(u"\\").append(step);
  }
  return path;
}

template <typename Info>
EFI_STATUS HandOut(Info info, std::u16string_view name, UINTN* size, void* buffer) {
  // The name follows the fixed part, with room for its terminator: three characters add 8 bytes.
  info.Size = sizeof(info) + (name.size() + 1) * sizeof(CHAR16);
  // The needed size is stored in either case, so a caller whose buffer is too small can allocate
  // that much and call again. The buffer is untouched until then.
  if (std::exchange(*size, UINTN{info.Size}) < info.Size) return EFI_BUFFER_TOO_SMALL;
  CopyBytes({static_cast<UINT8*>(buffer), *size}, ByteWriter().Write(info).WideText(name).View());
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI ReadBlankBlocks(EFI_BLOCK_IO_PROTOCOL* blocks, UINT32, UINT64, UINTN size, void* buffer) {
  std::fill_n(static_cast<UINT8*>(buffer), size, 0);
  return blocks->Media->MediaPresent ? EFI_SUCCESS : EFI_NO_MEDIA;
}

}  // namespace

// An open handle. It derives from the protocol table, so the pointer a caller holds is the address
// of this object in mOpen.
class Disk::OpenFile : public EFI_FILE_PROTOCOL {
 public:
  // The base is filled by position, so the functions must keep the order of EFI_FILE_PROTOCOL.
  // Find returns const entries, but the list elements themselves are not const, which makes the
  // cast valid.
  OpenFile(Disk& disk, const Entry& entry, bool writable)
      : EFI_FILE_PROTOCOL{0x10000,
                          Call<&OpenFile::OpenBelow>,
                          Call<&OpenFile::Release>,
                          Call<&OpenFile::Remove>,
                          Call<&OpenFile::ReadNext>,
                          Call<&OpenFile::WriteNext>,
                          Call<&OpenFile::Tell>,
                          Call<&OpenFile::Seek>,
                          Call<&OpenFile::Describe>,
                          Call<&OpenFile::Change>,
                          Call<&OpenFile::Sync>},
        mDisk(disk),
        mEntry(const_cast<Entry&>(entry)),
        mWritable(writable) {}

 private:
  template <auto Method>
  static constexpr auto Call = Member<Method, EFI_FILE_PROTOCOL>::Call;

  EFI_STATUS OpenBelow(EFI_FILE_PROTOCOL** file, const CHAR16* name, UINT64 mode, UINT64 attributes) {
    const bool writable = (mode & EFI_FILE_MODE_WRITE) != 0;
    // The backslash is not among the refused characters because it separates the steps of a path.
    if ((mode & EFI_FILE_MODE_READ) == 0 || TextOrEmpty(name).find_first_of(u"\"*/:<>?|") != std::u16string::npos) {
      return EFI_INVALID_PARAMETER;
    }
    if (writable && mDisk.Media.ReadOnly) return EFI_WRITE_PROTECTED;
    const std::u16string path = Resolve(mEntry.Path, name);
    const Entry* entry = mDisk.Find(path);
    if (entry == nullptr) {
      // Unlike Put, this does not create missing parent folders. An existing entry is opened as it
      // is, whatever the create bit and attributes say.
      if ((mode & EFI_FILE_MODE_CREATE) == 0 || mDisk.Find(ParentOf(path)) == nullptr) return EFI_NOT_FOUND;
      RETURN_IF_ERROR(mDisk.Writes.Next());
      entry = &mDisk.mEntries.emplace_back(Entry{path, (attributes & EFI_FILE_DIRECTORY) != 0, {}});
    }
    *file = &mDisk.mOpen.emplace_back(mDisk, *entry, writable);
    return EFI_SUCCESS;
  }

  EFI_STATUS Release() {
    // Destroys this object, so no member may be used afterwards.
    mDisk.mOpen.remove_if([this](const OpenFile& file) { return &file == this; });
    return EFI_SUCCESS;
  }

  EFI_STATUS Remove() {
    // Kept in a local because the handle is gone by the time the result is returned. UEFI closes
    // the handle even if the deletion is refused, and reports that as a warning.
    const bool allowed = mWritable && !mEntry.IsFolder;
    if (allowed) mDisk.mEntries.remove_if([this](const Entry& entry) { return &entry == &mEntry; });
    Ignore(Release());
    return allowed ? EFI_SUCCESS : EFI_WARN_DELETE_FAILURE;
  }

  static EFI_STATUS HandOutEntry(const Entry& entry, std::u16string_view name, UINTN* size, void* buffer) {
    constexpr EFI_TIME kWritten{2026, 6, 1, 12};
    // The leading zero is the size, which HandOut fills in. The space on disk is rounded up to
    // whole blocks: 513 bytes occupy 1024.
    return HandOut(EFI_FILE_INFO{0, entry.Contents.size(), AlignUp(entry.Contents.size(), kBlockSize), kWritten,
                                 kWritten, kWritten, entry.IsFolder ? EFI_FILE_DIRECTORY : EFI_FILE_ARCHIVE},
                   name, size, buffer);
  }

  static std::u16string_view NameOf(const Entry& entry) {
    // For the root, npos + 1 wraps to 0 and the name is empty.
    return std::u16string_view(entry.Path).substr(entry.Path.rfind(u'\\') + 1);
  }

  // Returns one entry per call. The listing is rebuilt each time and mPosition is an index into
  // it, not a byte offset.
  EFI_STATUS ReadFolder(UINTN* size, void* buffer) {
    std::vector<std::pair<const Entry*, std::u16string_view>> listing;
    if (!mEntry.Path.empty()) listing = {{&mEntry, u"."}, {&mEntry, u".."}};
    for (const Entry& entry : mDisk.mEntries) {
      // The root must be left out, since as its own parent it would list itself.
      if (!entry.Path.empty() && EqualIgnoringCase(ParentOf(entry.Path), mEntry.Path))
        listing.emplace_back(&entry, NameOf(entry));
    }
    // A size of zero with success marks the end of the folder.
    if (mPosition >= listing.size()) return *size = 0, EFI_SUCCESS;
    // A buffer that is too small returns here, before the position moves, so the retry gets the
    // same entry.
    RETURN_IF_ERROR(HandOutEntry(*listing[mPosition].first, listing[mPosition].second, size, buffer));
    ++mPosition;
    return EFI_SUCCESS;
  }

  EFI_STATUS ReadNext(UINTN* size, void* buffer) {
    RETURN_IF_ERROR(mDisk.Reads.Next());
    if (mEntry.IsFolder) return ReadFolder(size, buffer);
    // In a file of 10 bytes, reading at position 10 succeeds with 0 bytes, while position 11 is an
    // error.
    if (mPosition > mEntry.Contents.size()) return EFI_DEVICE_ERROR;
    *size = CopyBytes({static_cast<UINT8*>(buffer), std::min(*size, mDisk.LargestTransfer)},
                      Bytes(mEntry.Contents).subspan(mPosition));
    mPosition += *size;
    return EFI_SUCCESS;
  }

  EFI_STATUS WriteNext(UINTN* size, const void* buffer) {
    // The size is zeroed at once, so each failure below reports nothing written.
    const Bytes data(static_cast<const UINT8*>(buffer), std::min(std::exchange(*size, 0), mDisk.LargestTransfer));
    if (!mWritable || mEntry.IsFolder) return EFI_ACCESS_DENIED;
    RETURN_IF_ERROR(mDisk.Writes.Next());
    // Only growth needs free space: 4 bytes at position 8 of a 10-byte file make it 12 long and
    // cost 2.
    const UINTN length = std::max(mEntry.Contents.size(), mPosition + data.size());
    if (length - mEntry.Contents.size() > mDisk.FreeSpace()) return EFI_VOLUME_FULL;
    // If the position lies past the old end, the gap is filled with zeros.
    mEntry.Contents.resize(length);
    *size = CopyBytes(MutableBytes(mEntry.Contents).subspan(mPosition), data);
    mPosition += *size;
    return EFI_SUCCESS;
  }

  EFI_STATUS Tell(UINT64* position) {
    *position = mPosition;
    return mEntry.IsFolder ? EFI_UNSUPPORTED : EFI_SUCCESS;
  }

  EFI_STATUS Seek(UINT64 position) {
    // All ones means the end of the file. On a folder, position 0 restarts the listing.
    mPosition = position == ~UINT64{0} ? mEntry.Contents.size() : position;
    return EFI_SUCCESS;
  }

  EFI_STATUS Describe(const EFI_GUID* type, UINTN* size, void* buffer) {
    if (*type == EFI_FILE_INFO::kGuid) return HandOutEntry(mEntry, NameOf(mEntry), size, buffer);
    if (*type != EFI_FILE_SYSTEM_INFO::kGuid) return EFI_UNSUPPORTED;
    return HandOut(EFI_FILE_SYSTEM_INFO{0, mDisk.Media.ReadOnly, {}, mDisk.Capacity, mDisk.FreeSpace(), kBlockSize},
                   mDisk.Label, size, buffer);
  }

  // Renames or resizes.
  EFI_STATUS Change(const EFI_GUID*, UINTN size, const void* buffer) {
    ByteReader reader({static_cast<const UINT8*>(buffer), size});
    const auto info = reader.Read<EFI_FILE_INFO>();
    // A plain name stays in the same folder; one with a leading backslash moves the entry.
    const std::u16string path = Resolve(ParentOf(mEntry.Path), reader.WideText());
    // Finding the entry itself is allowed, so a pure resize or a change of case passes.
    if (!mWritable || (mDisk.Find(path) != nullptr && mDisk.Find(path) != &mEntry)) return EFI_ACCESS_DENIED;
    RETURN_IF_ERROR(mDisk.Writes.Next());
    mEntry.Path = path;
    mEntry.Contents.resize(info.FileSize);
    return EFI_SUCCESS;
  }

  // A flush counts as a write, so an injected fault can hit it too.
  EFI_STATUS Sync() { return mWritable ? mDisk.Writes.Next() : EFI_ACCESS_DENIED; }

  Disk& mDisk;
  Entry& mEntry;
  bool mWritable;
  UINT64 mPosition = 0;
};

// The 2^21 blocks of 512 bytes make 1 GiB, which matches the default Capacity. mBlocks points at
// the public Media, so changes made there show through the protocol at once.
Disk::Disk(DevicePath path, bool removable)
    : EFI_SIMPLE_FILE_SYSTEM_PROTOCOL{0x10000, Member<&Disk::OpenRoot, EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>::Call},
      Path(std::move(path)),
      Media{.RemovableMedia = removable, .MediaPresent = true, .BlockSize = kBlockSize, .LastBlock = (1 << 21) - 1},
      mBlocks{.Media = &Media, .ReadBlocks = ReadBlankBlocks} {}

// Defined here because the list of OpenFile needs the complete type for its destruction.
Disk::~Disk() = default;

UINTN Disk::OpenFiles() const { return mOpen.size(); }

void Disk::Connect() {
  // Handles from before a power-off end here, while the entries stay. The null handle makes the
  // first installation create a new one, which the next two share.
  mOpen.clear();
  Handle = nullptr;
  Ignore(InstallProtocol(Handle, *Path.Get()));
  Ignore(InstallProtocol(Handle, mBlocks));
  Ignore(InstallProtocol<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>(Handle, *this));
}

void Disk::Disconnect() {
  Ignore(UninstallProtocol<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>(Handle, *this));
  Ignore(UninstallProtocol(Handle, mBlocks));
  Ignore(UninstallProtocol(Handle, *Path.Get()));
}

EFI_STATUS Disk::OpenRoot(EFI_FILE_PROTOCOL** root) {
  if (!Media.MediaPresent) return EFI_NO_MEDIA;
  *root = &mOpen.emplace_back(*this, mEntries.front(), false);
  return EFI_SUCCESS;
}

const Disk::Entry* Disk::Find(std::u16string_view path) const {
  const auto found =
      std::ranges::find_if(mEntries, [path](const Entry& entry) { return EqualIgnoringCase(entry.Path, path); });
  return found != mEntries.end() ? &*found : nullptr;
}

UINT64 Disk::FreeSpace() const {
  UINT64 free = Capacity;
  // Put does not check the capacity, so the contents may exceed it. The clamp then gives 0 instead
  // of wrapping around.
  for (const Entry& entry : mEntries) free -= std::min<UINT64>(free, entry.Contents.size());
  return free;
}

void Disk::MakeFolder(std::u16string_view name) {
  const std::u16string path = Resolve(u"", name);
  if (Find(path) != nullptr) return;
  // The recursion ends at the first path that exists, at the latest the root, and adds parents
  // before children.
  MakeFolder(ParentOf(path));
  mEntries.push_back({path, true, {}});
}

void Disk::Put(std::u16string_view name, Bytes contents) {
  const std::u16string path = Resolve(u"", name);
  MakeFolder(ParentOf(path));
  // A replaced file moves to the end of the list and so counts as the newest in Files.
  mEntries.remove_if([&path](const Entry& entry) { return EqualIgnoringCase(entry.Path, path); });
  mEntries.push_back({path, false, {contents.begin(), contents.end()}});
}

std::optional<std::vector<UINT8>> Disk::Get(std::u16string_view name) const {
  const Entry* entry = Find(Resolve(u"", name));
  // A folder gives an empty vector, and only a missing path gives nullopt.
  return entry != nullptr ? std::optional(entry->Contents) : std::nullopt;
}

std::vector<std::u16string> Disk::Files() const {
  std::vector<std::u16string> paths;
  for (const Entry& entry : mEntries) {
    if (!entry.IsFolder) paths.push_back(entry.Path);
  }
  return paths;
}

}  // namespace host
