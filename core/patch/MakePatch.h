#pragma once

#include "core/archive/ImageLocation.h"
#include "core/files/ReplacementFile.h"
#include "core/image/ByteOrder.h"
#include "core/patch/Patch.h"

#include <cstdint>
#include <functional>
#include <string>

namespace core {

// The formats a patch is made in.
enum class MadeFormat { Bps, Ups, Ips };

// The extension that names a patch of the format: ".bps", ".ups", ".ips".
std::string_view ExtensionOf(MadeFormat format);

struct MakeJob {
    ImageLocation original;
    ImageLocation modified;
    MadeFormat format = MadeFormat::Bps;
    std::string outputPath; // empty: ProposedPatchName
    ExistingOutput existing = ExistingOutput::Keep;
};

struct MadePatch {
    std::string outputPath;
    std::uint64_t size = 0;                         // of the patch
    ByteOrder originalOrder = ByteOrder::BigEndian; // as each image is stored; Unknown: compared as stored
    ByteOrder modifiedOrder = ByteOrder::BigEndian;
};

// Where a patch is made by default: beside the modified image, under its
// name with the format's extension.
std::string ProposedPatchName(const ImageLocation& modified, MadeFormat format);

// Told how far the patch is: the bytes of the modified image said so far.
using MakeProgress = std::function<void(std::uint64_t done, std::uint64_t total)>;

// Makes a patch that turns the original into the modified image: both are
// read whole (any of them may be packed in an archive) and compared in
// their big-endian form, as patches are shared (an image of no known order
// as it is stored), and the patch is written whole or not at all, under the
// rules of every output (an output that leads back to the modified image
// fails with OutputIsInput, to the original, which is held open, with
// Sharing; an existing one the job keeps with OutputExists).
MadePatch MakePatch(const MakeJob& job, const MakeProgress& progress = {});

} // namespace core
