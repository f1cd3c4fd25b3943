#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "platform/uefi/network.h"

// A recursive query for the host's IPv4 address; empty for a name or label that is too long.
std::vector<UINT8> DNS_BuildQuery(UINT16 id, std::string_view hostName);

// The first address in a response that answers exactly that query.
std::optional<EFI_IPv4_ADDRESS> DNS_AnswerCheck(Bytes query, Bytes response);
