#include "cli/Commands.h"

namespace cli {

const std::vector<Command>& AllCommands()
{
    static const std::vector<Command> commands = {
        {"convert", "write images in another byte order, or with their pairs swapped", RunConvert},
        {"strings", "list the readable text of an image, as the String Parser does", RunStrings},
    };
    return commands;
}

} // namespace cli
