#pragma once

#include <QString>

// What the system's error codes mean to the user. The toolkit and the C
// library describe a failure in English ("Permission denied"); every reason
// the program shows is said in its own words from here.
namespace SystemError {

// Why a file could not be read or opened for reading.
QString ReadReason(int error);
// Why a file could not be written: "диск заполнен" and so on.
QString WriteReason(int error);
// Why the system takes no file by this name: the path, or a name in it, is
// longer than it allows; empty when neither is.
QString NameTooLong(const QString &path);

} // namespace SystemError
