// SPDX-License-Identifier: GPL-2.0-or-later
// Marks a text of a constant table for the catalogue's template (extracted by
// tools/lang/update_pot.sh); it is translated with Tr where it is drawn. Here
// so that the devices, which cannot call Tr, can mark the words they show.
#pragma once

#include <string_view>

constexpr std::string_view TrNoop(std::string_view czech) { return czech; }

// The same for a text of a constant table that needs a context.
constexpr std::string_view TrNoopIn(std::string_view, std::string_view czech) { return czech; }
