#pragma once

#include "cli/ImageArguments.h"
#include "cli/Output.h"

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The shape of the commands that answer for every file they are given: each
// file is read on its own (on all cores, where its command allows), its
// answer printed in the order given, and a file that cannot be read is said
// on standard error without stopping the others.
namespace cli {

struct FileAnswer {
    std::string text;           // what goes to standard output
    Status status = Done;       // Done, or NotAllGood for a file that is read but not right
    std::exception_ptr failure; // the file could not be read or written: Failed
};

inline FileAnswer Said(std::string text, Status status = Done)
{
    FileAnswer answer;
    answer.text = std::move(text);
    answer.status = status;
    return answer;
}

// What stands around and between the answers that were given, and what
// stands in their place when there is none.
struct AnswerFrame {
    std::string_view opening;
    std::string_view between;
    std::string_view closing;
    std::string_view none;
};

enum class Jobs { OnAllCores, OneAfterAnother };

// Answers every image the paths stand for (see ImagesOf: an archive is each
// image inside it) with answer, each failure caught into its own answer and
// said under the image's name; an archive that cannot be listed is one
// failure under its path. Returns the worst status of all.
int AnswerEveryFile(const std::vector<std::string>& paths,
                    const std::function<FileAnswer(const ImageArgument&)>& answer, AnswerFrame frame = {},
                    Jobs jobs = Jobs::OnAllCores);

// Runs the work of one file, catching what it throws into the answer.
FileAnswer Answered(const std::function<FileAnswer()>& work);

} // namespace cli
