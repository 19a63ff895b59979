#include "cli/FileAnswers.h"

#include "core/files/FileError.h"
#include "core/threads/ForEachInOrder.h"

#include <algorithm>

namespace cli {

// Catches everything because the work may run on a pool thread, where an escaping exception would
// end the process. The exception_ptr carries the failure to the thread that reports it.
FileAnswer Answered(const std::function<FileAnswer()>& work)
{
    try {
        return work();
    } catch (...) {
        FileAnswer failed;
        failed.status = Failed;
        failed.failure = std::current_exception();
        return failed;
    }
}

namespace {

// The answers of one path: one for each image it stands for.
struct NamedAnswer {
    std::string name;
    FileAnswer answer;
};

// A failure names the file it is about: the archive, or the file named
// inside it by ARCHIVE::MEMBER.
std::string FailedName(const std::string& path, const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const core::FileError& error) {
        return error.fileName().empty() ? path : error.fileName();
    } catch (...) {
        return path;
    }
}

// Each image is answered while the one pass over its archive stands at it;
// a failure of the archive itself follows the answers before it.
std::vector<NamedAnswer> AnswersOf(const std::string& path,
                                   const std::function<FileAnswer(const ImageArgument&)>& answer)
{
    std::vector<NamedAnswer> answers;
    const FileAnswer listed = Answered([&] {
        ForEachImage(path, [&](const ImageArgument& image) {
            answers.push_back({image.name, Answered([&] { return answer(image); })});
        });
        return FileAnswer();
    });
    if (listed.failure)
        answers.push_back({FailedName(path, listed.failure), listed});
    return answers;
}

} // namespace

int AnswerEveryFile(const std::vector<std::string>& paths,
                    const std::function<FileAnswer(const ImageArgument&)>& answer, AnswerFrame frame, Jobs jobs)
{
    int worst = Done;
    bool first = true;
    const auto report = [&](std::size_t, std::vector<NamedAnswer>& answers) {
        for (const NamedAnswer& named : answers) {
            const FileAnswer& given = named.answer;
            worst = std::max(worst, static_cast<int>(given.status));
            if (given.failure) {
                try {
                    std::rethrow_exception(given.failure);
                } catch (const std::exception& failure) {
                    Complain(named.name, failure);
                }
                continue;
            }
            Out(first ? frame.opening : frame.between);
            first = false;
            Out(given.text);
        }
    };
    const auto job = [&](std::size_t index) { return AnswersOf(paths[index], answer); };
    if (jobs == Jobs::OnAllCores) {
        // On all the machine's cores, the answers in the order the files
        // were given, each as soon as it and every one before it are done:
        // a script reads them in its own order, and memory holds no more
        // than a few files' answers at a time.
        core::ForEachInOrder<std::vector<NamedAnswer>>(paths.size(), {}, job, report);
    } else {
        for (std::size_t i = 0; i < paths.size(); ++i) {
            std::vector<NamedAnswer> given = job(i);
            report(i, given);
        }
    }
    Out(first ? frame.none : frame.closing);
    return worst;
}

} // namespace cli
