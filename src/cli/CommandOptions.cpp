/*
 * Finds a command option by its exact name, walking Option::All in order.
 */
#include "CommandOptions.h"

namespace Option {

const CommandOption *Find(QStringView word)
{
    for (const CommandOption *option : All) {
        if (word == QStringView(option->name))
            return option;
    }
    return nullptr;
}

} // namespace Option
