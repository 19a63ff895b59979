/*
 * Turns a failure's cause into text and into a thrown PatchError. The constructor joins the
 * patch's name and CauseName's string into what(), and FailPatch throws an error with nothing more
 * in it. Code that has an offset, a detail or a window to report builds the error itself and sets
 * those fields before it throws.
 */
#include "core/patch/PatchError.h"

namespace core {

const char* CauseName(PatchCause cause)
{
    switch (cause) {
    case PatchCause::NotAPatch: return "NotAPatch";
    case PatchCause::UnreadableKind: return "UnreadableKind";
    case PatchCause::TooLarge: return "TooLarge";
    case PatchCause::Truncated: return "Truncated";
    case PatchCause::Damaged: return "Damaged";
    case PatchCause::OffsetPastEnd: return "OffsetPastEnd";
    case PatchCause::VarintOverflow: return "VarintOverflow";
    case PatchCause::TargetTooLarge: return "TargetTooLarge";
    case PatchCause::PatchChecksum: return "PatchChecksum";
    case PatchCause::UnknownCompressor: return "UnknownCompressor";
    case PatchCause::CodeTable: return "CodeTable";
    case PatchCause::CompressionDamaged: return "CompressionDamaged";
    case PatchCause::SourceMismatch: return "SourceMismatch";
    case PatchCause::ApsMismatch: return "ApsMismatch";
    case PatchCause::WindowChecksum: return "WindowChecksum";
    case PatchCause::TargetChecksum: return "TargetChecksum";
    case PatchCause::UnknownOrder: return "UnknownOrder";
    case PatchCause::ImageTooLarge: return "ImageTooLarge";
    case PatchCause::IpsTooLarge: return "IpsTooLarge";
    }
    // Reached only by a value outside the enumeration; each named cause returns above.
    return "?";
}

void FailPatch(PatchCause cause, const std::string& name) { throw PatchError(cause, name); }

// The base is initialised before the members, so the message reads patchName before it is moved
// from.
PatchError::PatchError(PatchCause cause, std::string patchName)
    : std::runtime_error(patchName + ": " + CauseName(cause)), cause_(cause), patchName_(std::move(patchName))
{
}

} // namespace core
