#pragma once

#include "CommandOptions.h"

#include <QStringList>

#include <initializer_list>
#include <utility>

// The words after a command, taken apart option by option.
class CommandArguments
{
public:
    explicit CommandArguments(const QStringList &args)
        : m_args(args)
    {
    }

    // Takes "--name VALUE"; false when the option is there without a value.
    bool TakeOption(const CommandOption &option, QString *value)
    {
        const qsizetype at = m_args.indexOf(option.Name());
        if (at < 0)
            return true;
        if (at + 1 >= m_args.size())
            return false;
        *value = m_args.at(at + 1);
        m_args.remove(at, 2);
        return true;
    }

    // Takes each option of wanted in turn; empty text, or the refusal that
    // names them all ("После --data и --out нужно значение.").
    QString TakeOptions(std::initializer_list<std::pair<CommandOption, QString *>> wanted,
                        const QString &needed = QStringLiteral("нужно значение"))
    {
        QStringList names;
        bool taken = true;
        for (const auto &[option, value] : wanted) {
            names.append(option.Name());
            taken = taken && TakeOption(option, value);
        }
        if (taken)
            return {};
        const QString last = names.takeLast();
        const QString listed = names.isEmpty() ? last : names.join(QStringLiteral(", ")) + QStringLiteral(" и ") + last;
        return QStringLiteral("После %1 %2.").arg(listed, needed);
    }

    bool TakeFlag(const CommandOption &option) { return m_args.removeAll(option.Name()) > 0; }

    // The next word that is not an option, or empty text.
    QString TakePositional()
    {
        for (qsizetype i = 0; i < m_args.size(); ++i) {
            if (!m_args.at(i).startsWith(QLatin1String("--")))
                return m_args.takeAt(i);
        }
        return {};
    }

    const QStringList &Rest() const { return m_args; }

private:
    QStringList m_args;
};
