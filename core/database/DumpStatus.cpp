#include "core/database/DumpStatus.h"

#include <optional>

namespace core {

namespace {

// The status a mark in square brackets stands for.
std::optional<DumpStatus> BracketMark(std::string_view mark)
{
    if (mark == "!")
        return DumpStatus::VerifiedGood;
    if (mark.empty())
        return std::nullopt;
    // [ba], [beta] and the like are no marks: a mark's letter stands alone
    // or is followed by its number or an upper-case code.
    if (mark.size() > 1 && mark[1] >= 'a' && mark[1] <= 'z')
        return std::nullopt;
    switch (mark[0]) {
    case 'b': return DumpStatus::BadDump;
    case 't': return DumpStatus::Trainer;
    case 'h': return DumpStatus::Hack;
    case 'o': return DumpStatus::Overdump;
    case 'p': return DumpStatus::Pirate;
    default: return std::nullopt;
    }
}

std::optional<DumpStatus> ParenthesisFlag(std::string_view flag)
{
    if (flag == "Trainer")
        return DumpStatus::Trainer;
    if (flag == "Hack")
        return DumpStatus::Hack;
    if (flag == "Overdump")
        return DumpStatus::Overdump;
    if (flag == "Pirate")
        return DumpStatus::Pirate;
    return std::nullopt;
}

// How bad a status is: the smaller, the worse; unmarked names come last.
int Badness(DumpStatus status)
{
    switch (status) {
    case DumpStatus::BadDump: return 0;
    case DumpStatus::Trainer: return 1;
    case DumpStatus::Hack: return 2;
    case DumpStatus::Overdump: return 3;
    case DumpStatus::Pirate: return 4;
    case DumpStatus::VerifiedGood: return 5;
    case DumpStatus::Listed: break;
    }
    return 6;
}

} // namespace

DumpStatus StatusFromName(std::string_view name, DumpStatus unmarked)
{
    DumpStatus worst = unmarked;
    bool marked = false;
    for (std::size_t at = 0; at < name.size(); ++at) {
        const char open = name[at];
        if (open != '[' && open != '(')
            continue;
        const char close = open == '[' ? ']' : ')';
        const std::size_t end = name.find(close, at + 1);
        if (end == std::string_view::npos)
            break;
        const std::string_view inside = name.substr(at + 1, end - at - 1);
        const auto status = open == '[' ? BracketMark(inside) : ParenthesisFlag(inside);
        if (status && (!marked || Badness(*status) < Badness(worst))) {
            worst = *status;
            marked = true;
        }
        at = end;
    }
    return worst;
}

} // namespace core
