/*
 * Helpers that the fuzz targets share: collecting seeds, replacing or resetting a machine between
 * inputs, leaving setup, and writing a target's seeds to disk.
 */
#include "tests/fuzz/fuzz_target.h"

#include <filesystem>

#include "engine/boot/post_logo.h"
#include "engine/text/screen/post_screen.h"
#include "gui/pages/exit_actions.h"
#include "tests/support/folders.h"
#include "tests/support/machine.h"
#include "tests/support/shell.h"

Seeds FilesIn(const std::string& folder, const std::string& ending) {
  Seeds files;
  std::error_code absent;
  // A folder that cannot be opened sets the error code and yields no files instead of throwing.
  for (const auto& file : std::filesystem::directory_iterator(SourcePath(folder), absent)) {
    if (file.path().string().ends_with(ending)) files.push_back(ReadBinaryFile(file.path()));
  }
  return files;
}

Machine& FreshMachine() {
  static Machine* machine;
  // The old machine goes before the new one is built, so references from the last call are dead
  // from here on. The first call deletes null, which does nothing.
  delete machine;
  host::Memory::FreeAbandoned();
  return *(machine = new Machine);
}

void RestoreVariables(Machine& machine) {
  static std::optional<std::vector<host::VariableStore::Variable>> kept;
  host::VariableStore& store = machine.Variables();
  if (!kept) kept = store.All();
  if (store.All() == *kept) return;
  // Walks a copy, because Set changes the store.
  for (const auto& variable : std::vector(store.All())) store.Set(variable.Name, variable.Guid, {});
  for (const auto& variable : *kept) store.Set(variable.Name, variable.Guid, variable.Data, variable.Attributes);
}

void RemovePictures(Machine& machine) {
  machine.PrepareBoard();
  for (const EFI_GUID& file : {PostLogoFileGuid, PostTextLogoFileGuid, PostPromptPictureFileGuid}) {
    machine.Firmware().Flash.FindFile(file).Sections.clear();
  }
}

void SaveAndLeaveSetup() {
  if (SetupSaveEverything()) {
    SetupLeave();
  } else {
    SetupDiscardAndLeave();
  }
}

// `NAME_fuzz --write-seeds FOLDER` starts a corpus.
extern "C" int LLVMFuzzerInitialize(int* count, char*** arguments) {
  // Other arguments return to libFuzzer.
  if (*count != 3 || (*arguments)[1] != std::string_view("--write-seeds")) return 0;
  int number = 0;
  for (const auto& seed : MakeSeeds()) WriteBinaryFile((*arguments)[2] + ("/seed-" + std::to_string(++number)), seed);
  // The exit code is 1 if there was no seed, otherwise 0.
  std::exit(number == 0);
}
