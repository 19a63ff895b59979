#include "cli/Commands.h"

namespace cli {

const std::vector<Command>& AllCommands()
{
    static const std::vector<Command> commands = {
        {"info", "every fact the Cartridge window shows, as text or JSON", RunInfo},
        {"verify", "whether each image's check code is right", RunVerify},
        {"fix", "write the right check code, as Fix Checksum does", RunFix},
        {"convert", "write images in another byte order, or with their pairs swapped", RunConvert},
        {"strings", "list the readable text of an image, as the String Parser does", RunStrings},
        {"text", "list the text of an image in every encoding, as the Text Finder does", RunText},
        {"find-text", "find a text in every encoding at once, or a word by relative search", RunFindText},
        {"identify", "what the dump databases say of each file", RunIdentify},
        {"rename", "give each file its database name, as Rename to Database Name does", RunRename},
        {"ls", "the Collection window's table of directories, as text, CSV or JSON", RunLs},
        {"missing", "what of a dump database directories hold and miss, or its fixdat", RunMissing},
        {"patch", "apply IPS, UPS, BPS, xdelta and APS patches to an image of any byte order", RunPatch},
        {"make-patch", "make a BPS, UPS or IPS patch from an original and a modified image", RunMakePatch},
    };
    return commands;
}

} // namespace cli
