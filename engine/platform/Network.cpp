#include "engine/platform/Network.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace engine {
namespace {

// -1: real check; 0 or 1: pinned by a test.
std::atomic<int> gPinned{-1};

// Interfaces that are up, running and not loopback.
std::set<std::string> UsableInterfaces() {
  std::set<std::string> names;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return names;
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    unsigned flags = a->ifa_flags;
    if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK) && a->ifa_name) {
      names.insert(a->ifa_name);
    }
  }
  freeifaddrs(list);
  return names;
}

// /proc/net/route: "Iface Destination Gateway Flags ..." with hexadecimal fields; RTF_UP is 1.
bool HasIpv4Route(const std::set<std::string>& usable) {
  std::ifstream in("/proc/net/route");
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string iface, destination, gateway, flags;
    if (!(fields >> iface >> destination >> gateway >> flags)) continue;
    unsigned long f = std::strtoul(flags.c_str(), nullptr, 16);
    if ((f & 0x1) && usable.count(iface)) return true;
  }
  return false;
}

// /proc/net/ipv6_route: destination, prefix length, source, source prefix, next hop,
// metric, refcount, use, flags, device. Link-local routes (fe80::/10) exist on every
// interface that is merely up, so they do not count.
bool HasIpv6Route(const std::set<std::string>& usable) {
  std::ifstream in("/proc/net/ipv6_route");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string dest, destLen, src, srcLen, nextHop, metric, ref, use, flags, iface;
    if (!(fields >> dest >> destLen >> src >> srcLen >> nextHop >> metric >> ref >> use >> flags >> iface)) {
      continue;
    }
    if (!usable.count(iface)) continue;
    if (dest.rfind("fe8", 0) == 0 || dest.rfind("ff", 0) == 0) continue;
    unsigned long f = std::strtoul(flags.c_str(), nullptr, 16);
    if (f & 0x1) return true;
  }
  return false;
}

}  // namespace

bool IsNetworkReachable() {
  int pinned = gPinned.load();
  if (pinned >= 0) return pinned == 1;
  std::set<std::string> usable = UsableInterfaces();
  if (usable.empty()) return false;
  return HasIpv4Route(usable) || HasIpv6Route(usable);
}

void SetNetworkReachableForTests(std::optional<bool> reachable) {
  gPinned.store(reachable ? (*reachable ? 1 : 0) : -1);
}

}  // namespace engine
