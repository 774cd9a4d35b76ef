#pragma once

#include <QStringList>

// The words after a command, taken apart option by option.
class CommandArguments
{
public:
    explicit CommandArguments(const QStringList &args)
        : m_args(args)
    {
    }

    // Takes "--name VALUE"; false when the option is there without a value.
    bool TakeOption(const QString &name, QString *value)
    {
        const qsizetype at = m_args.indexOf(name);
        if (at < 0)
            return true;
        if (at + 1 >= m_args.size())
            return false;
        *value = m_args.at(at + 1);
        m_args.remove(at, 2);
        return true;
    }

    bool TakeFlag(const QString &name) { return m_args.removeAll(name) > 0; }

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
