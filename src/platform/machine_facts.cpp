/*
 * Reports facts about this machine: a processor type number from uname's machine name, the host
 * name, and a host's canonical name and first IPv4 address from getaddrinfo.
 */
#include "platform/machine_facts.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace travik {

unsigned processorTypeOf(std::string_view machine) {
    if (machine == "x86_64")
        return 8664;
    if (machine == "i386" || machine == "i486" || machine == "i586" || machine == "i686")
        return 586;
    // Matching is exact and case-sensitive, so "aarch64" or "X86_64" gives 0.
    return 0;
}

unsigned processorType() {
    utsname name{};
    return ::uname(&name) == 0 ? processorTypeOf(name.machine) : 0;
}

std::string ownHostName() {
    char name[256] = {};
    // Passing one byte less than the buffer leaves a final zero, so a truncated name still ends in
    // a terminator.
    if (::gethostname(name, sizeof name - 1) != 0)
        return std::string();
    return name;
}

std::optional<HostAddress> lookUpHost(const std::string& hostName) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_flags = AI_CANONNAME;
    addrinfo* found = nullptr;
    // AF_INET only, so a host that resolves only to IPv6 gives nullopt. An empty name is never
    // looked up.
    if (hostName.empty() || ::getaddrinfo(hostName.c_str(), nullptr, &hints, &found) != 0)
        return std::nullopt;
    HostAddress host;
    // Falls back to the name asked for when the resolver gives no canonical name.
    host.officialName = found->ai_canonname ? found->ai_canonname : hostName;
    char dotted[INET_ADDRSTRLEN] = {};
    // Only the first result is used. The cast holds because the family was restricted to AF_INET.
    const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    ::inet_ntop(AF_INET, &ipv4->sin_addr, dotted, sizeof dotted);
    host.firstIPv4 = dotted;
    ::freeaddrinfo(found);
    return host;
}

} // namespace travik
