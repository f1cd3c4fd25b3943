#pragma once

#include "tests/support/qemu.h"

// A network namespace with real servers, from which no packet can leave: dnsmasq gives leases and is both the local and
// the fallback resolver, nginx is the update server, and pppoe-server a concentrator that ends each session at once.
// It has the addresses of the host's Network.
class QemuNetwork {
 public:
  QemuNetwork();
  QemuNetwork(const QemuNetwork&) = delete;
  ~QemuNetwork();

  void Serve(const std::string& path, Bytes contents) const;
  // With a network card whose cable leads here.
  void PowerOn(Qemu& board) const;

  std::string DnsmasqLog() const { return ReadTextFile(mFolder / "dnsmasq.log"); }
  // A line for each request: the client's address, the path and the status.
  std::string AccessLog() const { return ReadTextFile(mFolder / "access.log"); }
  // Those of them whose body was compressed.
  std::string CompressedLog() const { return ReadTextFile(mFolder / "compressed.log"); }

 private:
  TemporaryFolder mFolder;
  int mProcess = 0;
};
