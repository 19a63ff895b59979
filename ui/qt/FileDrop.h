#pragma once

#include <optional>
#include <string>

class QMimeData;

// The file that a drop from a file manager brings, as the file system names
// it: the first of its URLs, when that is a local, ordinary file. A remote
// URL, a directory, or a drop without URLs brings none.
std::optional<std::string> DroppedLocalFile(const QMimeData* data);
