/*
 * Furnishes a machine with bootable systems and a server with an update, and checks afterwards
 * what became of them. The systems are stubs that announce a GUID when started, and SystemRuns
 * looks for that announcement.
 */
#include "tests/support/used_board.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "base/format.h"
#include "base/protocols.h"
#include "base/text.h"
#include "host/device_paths.h"
#include "platform/runtime/processor.h"
#include "tests/support/load_option.h"
#include "tests/support/network.h"

namespace {

constexpr EFI_GUID kSystemRunsGuid = Guid("0D6F4A31-92C7-4E58-B1A3-5C8E27F9D046");

EFI_STATUS RunSystem(EFI_HANDLE) {
  // Has to come before the loop, which never returns.
  AnnounceProtocolGuid(kSystemRunsGuid);
  CpuDeadLoop();
}

// Four upper-case hex digits, so 10 gives Boot000A.
std::u16string OptionName(UINT16 number) { return FormatWideString(u"Boot%04X", number); }

}  // namespace

void InstallSystems(Machine& machine) {
  constexpr UINT16 kOrder[] = {0, 1, 2};
  const std::u16string names[] = {u"Daily OS", u"Rescue OS", u"Old OS"};
  host::Disk& disk = machine.AttachDisk(host::PciPath(9, 0));
  for (const UINT16 number : kOrder) {
    // The number is at once the index of the name, the number of the option and its entry in
    // BootOrder.
    const std::u16string file = u"\\" + names[number];
    disk.Put(file, machine.Images().Define(Narrow(names[number]), RunSystem));
    machine.Variables().Set(OptionName(number), EFI_GLOBAL_VARIABLE,
                            LoadOption(names[number], DevicePath(disk.Path).AppendFile(file), number != 2, {}));
  }
  machine.Variables().Set(u"BootOrder", EFI_GLOBAL_VARIABLE, BytesOf(kOrder));
}

void OfferUpdate(Network& network, Bytes archive) {
  // The path, written with backslashes, must name the file that is served below as /FW/NEW.ZIP.
  const std::string index = "<version> 1003\r\n<release-date> 03/20/2018\r\n<path> \\FW\\NEW.ZIP\r\n";
  network.Serve("/pub/VELK/mb/idx/AM4/private/VANTA-K100Q-X-R2.idx", ElementBytes(index));
  network.Serve("/FW/NEW.ZIP", archive);
}

bool SystemRuns() { return host::Firmware::Get().Protocols.Announcements(kSystemRunsGuid) != 0; }

bool BootOrderIsWhole(Machine& machine) {
  std::vector<std::u16string> stored, ordered;
  for (const auto& variable : machine.Variables().All()) {
    const std::u16string& name = variable.Name;
    // BootOrder fails on its nine characters; BootNext has eight, but its "Next" is not hex
    // digits.
    const bool isOption = name.size() == 8 && name.starts_with(u"Boot") &&
                          std::ranges::all_of(name.substr(4), [](CHAR16 digit) { return HexDigitValue(digit) >= 0; });
    if (isOption) stored.push_back(name);
  }
  const std::vector<UINT8> order = machine.Variables().Data(u"BootOrder");
  // The variable is a row of 16-bit numbers: the bytes 01 00 stand for Boot0001. A missing
  // BootOrder gives no names, and so passes only when no option is stored.
  for (ByteReader numbers(order); !numbers.AtEnd();) ordered.push_back(OptionName(numbers.LittleEndian16()));
  // The order doesn't matter here, but a missing, extra or repeated name does.
  return std::ranges::is_permutation(stored, ordered);
}
