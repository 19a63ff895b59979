/*
 * Gives each conversion target its extension, its change of bytes and its rule for replacing
 * files. PairsSwapped stands for no byte order, so it is answered before OrderOf is asked.
 */
#include "core/image/ConvertTarget.h"

namespace core {

namespace {

ByteOrder OrderOf(ConvertTarget target)
{
    switch (target) {
    case ConvertTarget::BigEndian: return ByteOrder::BigEndian;
    case ConvertTarget::ByteSwapped: return ByteOrder::ByteSwapped;
    case ConvertTarget::LittleEndian: return ByteOrder::LittleEndian;
    case ConvertTarget::PairsSwapped: break;
    }
    return ByteOrder::Unknown;
}

} // namespace

std::string_view ExtensionOf(ConvertTarget target)
{
    return target == ConvertTarget::PairsSwapped ? ".i64" : ExtensionOf(OrderOf(target));
}

std::optional<OrderChange> ChangeFor(ConvertTarget target, ByteOrder stored)
{
    // Tested before stored, because ConvertFile passes Unknown with PairsSwapped; the other way
    // round, every pair swap would be refused.
    if (target == ConvertTarget::PairsSwapped)
        return OrderChange::SwapPairs;
    if (stored == ByteOrder::Unknown)
        return std::nullopt;
    return ChangeBetween(stored, OrderOf(target));
}

bool AsksBeforeReplacing(ConvertTarget target) { return target != ConvertTarget::PairsSwapped; }

} // namespace core
