#include "core/database/DatabaseError.h"

namespace core {

// The base is built first and reads fileName for its text; only then is the name moved into
// fileName_.
DatabaseError::DatabaseError(DatabaseCause cause, std::string fileName, std::size_t line, std::string detail)
    : std::runtime_error("database cause " + std::to_string(static_cast<int>(cause)) + " at line "
                         + std::to_string(line) + ": " + fileName),
      cause_(cause), fileName_(std::move(fileName)), line_(line), detail_(std::move(detail))
{
}

} // namespace core
