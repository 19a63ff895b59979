#pragma once

#include "core/database/DumpEntry.h"

#include <string_view>

namespace core {

// The status that a dump's name gives it. GoodTools names carry marks in
// square brackets: [!] a verified dump, and a lower-case letter with an
// optional number or code for [b] a bad dump, [t] a trainer, [h] a hack,
// [o] an overdump, [p] a pirate ([b1], [h1C], [t2]); the other marks ([a]
// alternate, [f] fixed) and translations ([T+Eng], upper-case) change
// nothing. No-Intro writes (Hack), (Pirate), (Trainer) and (Overdump) as
// flags in parentheses. Where several apply, the worst wins in the order of
// DumpStatus (a bad trainer is a bad dump); a name without any keeps
// unmarked (an ini's entries are Listed, a DAT's VerifiedGood).
DumpStatus StatusFromName(std::string_view name, DumpStatus unmarked);

} // namespace core
