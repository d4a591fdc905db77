#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace travik {

// The processor type number by the machine name uname gives: 8664 for x86_64, 586 for the
// 32-bit x86 names, 0 for anything else.
unsigned processorTypeOf(std::string_view machine);
unsigned processorType();

// This machine's host name.
std::string ownHostName();

// What the name lookup gives for a host: its official name and first IPv4 address, dotted.
struct HostAddress {
    std::string officialName;
    std::string firstIPv4;
};
std::optional<HostAddress> lookUpHost(const std::string& hostName);

} // namespace travik
