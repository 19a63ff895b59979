/*
 * Recognises a patch by its first bytes and hands it to the reader of its format. Both
 * ReadPatchFile overloads hold the file's size against MaxPatchFileBytes, load the bytes and pass
 * them to ReadPatch with the name that errors will carry. ReadPatch asks FormatOf for the format,
 * refuses variants that share a signature but not a layout, and moves bytes and name into the
 * chosen reader.
 */
#include "core/patch/Patch.h"

#include "core/files/CheckedFile.h"
#include "core/files/ReadOnlyFile.h"
#include "core/patch/ApsPatch.h"
#include "core/patch/BpsPatch.h"
#include "core/patch/IpsPatch.h"
#include "core/patch/PatchError.h"
#include "core/patch/PatchLimits.h"
#include "core/patch/UpsPatch.h"
#include "core/patch/VcdiffPatch.h"

#include <algorithm>
#include <string_view>

namespace core {

namespace {

// The cast matters where char is signed: 0xD6 would be -42 there and never equal the byte 214.
// Input shorter than the signature is no match.
bool StartsWith(std::span<const unsigned char> bytes, std::string_view signature)
{
    return bytes.size() >= signature.size()
           && std::equal(signature.begin(), signature.end(), bytes.begin(),
                         [](char a, unsigned char b) { return static_cast<unsigned char>(a) == b; });
}

// The version byte is left out, so that another version is still known as VCDIFF and refused by
// ReadPatch with a detail.
constexpr std::string_view Vcdiff("\xD6\xC3\xC4", 3);

} // namespace

std::optional<PatchFormat> FormatOf(std::span<const unsigned char> bytes)
{
    if (StartsWith(bytes, "PATCH"))
        return PatchFormat::Ips;
    if (StartsWith(bytes, "UPS1"))
        return PatchFormat::Ups;
    if (StartsWith(bytes, "BPS1"))
        return PatchFormat::Bps;
    if (StartsWith(bytes, Vcdiff))
        return PatchFormat::Vcdiff;
    if (StartsWith(bytes, "APS1"))
        return PatchFormat::Aps;
    return std::nullopt;
}

std::unique_ptr<Patch> ReadPatch(std::vector<unsigned char> bytes, std::string name)
{
    const std::optional<PatchFormat> format = FormatOf(bytes);
    if (!format)
        FailPatch(PatchCause::NotAPatch, name);
    // Captures name by reference, so it has to run before a case moves name away.
    const auto refuse = [&](const char* kind) {
        PatchError error(PatchCause::UnreadableKind, name);
        error.detail = kind;
        throw error;
    };
    switch (*format) {
    case PatchFormat::Ips: return ReadIpsPatch(std::move(bytes), std::move(name));
    case PatchFormat::Ups: return ReadUpsPatch(std::move(bytes), std::move(name));
    case PatchFormat::Bps: return ReadBpsPatch(std::move(bytes), std::move(name));
    case PatchFormat::Vcdiff:
        // Version 0 is RFC 3284's; another is an extension of another tool.
        if (bytes.size() > 3 && bytes[3] != 0)
            refuse("VCDIFF version");
        return ReadVcdiffPatch(std::move(bytes), std::move(name));
    case PatchFormat::Aps:
        // "APS1" alone starts the GBA's patches, of another layout.
        if (!StartsWith(bytes, "APS10"))
            refuse("GBA APS");
        return ReadApsPatch(std::move(bytes), std::move(name));
    }
    // The cases above return or throw, so name has not been moved when control gets here.
    FailPatch(PatchCause::NotAPatch, name);
}

std::unique_ptr<Patch> ReadPatchFile(CheckedFile& file)
{
    const std::uint64_t size = file.Size();
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (size > MaxPatchFileBytes)
        FailPatch(PatchCause::TooLarge, file.Name());
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    // If fewer bytes were read than the size promised, the zero-filled tail is cut off and not
    // parsed as patch.
    bytes.resize(file.Read(bytes.data(), bytes.size()));
    return ReadPatch(std::move(bytes), file.Name());
}

std::unique_ptr<Patch> ReadPatchFile(const std::string& path)
{
    const ReadOnlyFile file = OpenReadOnly(path);
    const auto size = static_cast<std::uint64_t>(file.st.st_size);
    if (size > MaxPatchFileBytes)
        FailPatch(PatchCause::TooLarge, path);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    bytes.resize(ReadUpTo(file.fd.Get(), bytes.data(), bytes.size(), path));
    return ReadPatch(std::move(bytes), path);
}

} // namespace core
