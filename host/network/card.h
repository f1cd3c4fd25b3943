#pragma once

#include <list>
#include <memory>

#include "host/network/cable.h"
#include "host/service.h"

namespace host {

// A network controller with the firmware's MNP, DHCP4, UDP4 and TCP4 drivers on it. It lasts for one power-on.
class NetworkCard {
 public:
  // Without a cable, nothing ever arrives.
  NetworkCard(Cable* cable, UINT8 number);
  NetworkCard(const NetworkCard&) = delete;
  ~NetworkCard();

  // The protocol instances that were made and not yet destroyed.
  UINTN Instances() const;

  Cable* Wire;
  EFI_HANDLE Handle = nullptr;
  UINT8 Mac[6];
  std::optional<Cable::Lease> Lease;
  // How much of a TCP stream one poll brings.
  UINTN BytesPerPoll = 16 * 1024;

  struct Instance;

 private:
  class Binding;

  static void EFIAPI PollInBackground(EFI_EVENT, void* card);

  std::list<Binding> mBindings;
};

}  // namespace host
