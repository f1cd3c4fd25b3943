#include "tests/support/qemu_network.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <filesystem>
#include <thread>

#include "base/text.h"
#include "settings.h"
#include "tests/support/folders.h"

// The namespaces have no name, and the servers are processes of their own, so all of it ends with `unshare`, which ends
// with the test.
QemuNetwork::QemuNetwork() {
  const std::string command = "exec unshare --net --pid --fork --kill-child '" +
                              SourcePath("tests/support/run-servers") + "' " + mFolder.Path() + ' ' +
                              std::string(kUpdateServerName) + ' ' + Narrow(kFallbackResolver);
  mProcess = fork();
  if (mProcess == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    execl("/bin/sh", "sh", "-c", command.c_str(), nullptr);
    _exit(1);
  }
  const auto deadline = std::chrono::steady_clock::now() + Qemu::kPatience;
  while (!std::filesystem::exists(mFolder / "ready")) {
    if (waitpid(mProcess, nullptr, WNOHANG) != 0) mProcess = 0;
    if (mProcess == 0 || std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "The servers did not start; they need root.";
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

QemuNetwork::~QemuNetwork() {
  if (mProcess == 0) return;
  kill(mProcess, SIGKILL);
  waitpid(mProcess, nullptr, 0);
}

void QemuNetwork::Serve(const std::string& path, Bytes contents) const {
  const std::filesystem::path file = mFolder / "www" + path;
  std::filesystem::create_directories(file.parent_path());
  WriteBinaryFile(file, contents);
}

void QemuNetwork::PowerOn(Qemu& board) const {
  // The firmware's network drivers start only where they find a source of random numbers.
  board.PowerOn(
      "-netdev tap,id=lan,ifname=lan,script=no,downscript=no -device virtio-net-pci,netdev=lan,romfile= -device "
      "virtio-rng-pci",
      "nsenter --net=/proc/" + std::to_string(mProcess) + "/ns/net");
}
