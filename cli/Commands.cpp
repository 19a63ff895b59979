/*
 * Holds the table that ties each subcommand's name to its summary and to the function that runs
 * it. The summaries are only marked here: QT_TRANSLATE_NOOP leaves the English text as it is, so
 * whoever shows one has to translate it in the context "cli". A new subcommand needs its function
 * declared in the header and an entry here.
 */
#include "cli/Commands.h"

namespace cli {

const std::vector<Command>& AllCommands()
{
    // Built at the first call and kept until the program ends, so callers may hold the reference.
    // The entries stay in the order written here.
    static const std::vector<Command> commands = {
        {"info", QT_TRANSLATE_NOOP("cli", "every fact the Cartridge window shows, as text or JSON"), RunInfo},
        {"verify", QT_TRANSLATE_NOOP("cli", "whether each image's check code is right"), RunVerify},
        {"fix", QT_TRANSLATE_NOOP("cli", "write the right check code, as Fix Checksum does"), RunFix},
        {"convert", QT_TRANSLATE_NOOP("cli", "write images in another byte order, or with their pairs swapped"),
         RunConvert},
        {"strings", QT_TRANSLATE_NOOP("cli", "list the readable text of an image, as the String Parser does"),
         RunStrings},
        {"text", QT_TRANSLATE_NOOP("cli", "list the text of an image in every encoding, as the Text Finder does"),
         RunText},
        {"find-text", QT_TRANSLATE_NOOP("cli", "find a text in every encoding at once, or a word by relative search"),
         RunFindText},
        {"identify", QT_TRANSLATE_NOOP("cli", "what the dump databases say of each file"), RunIdentify},
        {"rename", QT_TRANSLATE_NOOP("cli", "give each file its database name, as Rename to Database Name does"),
         RunRename},
        {"ls", QT_TRANSLATE_NOOP("cli", "the Collection window's table of directories, as text, CSV or JSON"), RunLs},
        {"missing", QT_TRANSLATE_NOOP("cli", "what of a dump database directories hold and miss, or its fixdat"),
         RunMissing},
        {"patch", QT_TRANSLATE_NOOP("cli", "apply IPS, UPS, BPS, xdelta and APS patches to an image of any byte order"),
         RunPatch},
        {"make-patch", QT_TRANSLATE_NOOP("cli", "make a BPS, UPS or IPS patch from an original and a modified image"),
         RunMakePatch},
    };
    return commands;
}

} // namespace cli
