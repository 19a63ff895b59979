#include "cli/FileAnswers.h"

#include "cli/InOrderJobs.h"

#include <algorithm>

namespace cli {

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

int AnswerEveryFile(const std::vector<std::string>& paths, const std::function<FileAnswer(const std::string&)>& answer,
                    AnswerFrame frame, Jobs jobs)
{
    int worst = Done;
    bool first = true;
    const auto report = [&](std::size_t index, FileAnswer& given) {
        worst = std::max(worst, static_cast<int>(given.status));
        if (given.failure) {
            try {
                std::rethrow_exception(given.failure);
            } catch (const std::exception& failure) {
                Complain(paths[index], failure);
            }
            return;
        }
        Out(first ? frame.opening : frame.between);
        first = false;
        Out(given.text);
    };
    const auto job = [&](std::size_t index) { return Answered([&] { return answer(paths[index]); }); };
    if (jobs == Jobs::OnAllCores) {
        RunInOrder<FileAnswer>(paths.size(), job, report);
    } else {
        for (std::size_t i = 0; i < paths.size(); ++i) {
            FileAnswer given = job(i);
            report(i, given);
        }
    }
    Out(first ? frame.none : frame.closing);
    return worst;
}

} // namespace cli
