#pragma once

#include <QFile>
#include <QString>

#include <functional>
#include <sys/wait.h>
#include <unistd.h>

// What work gives when an ordinary user does it: the superuser reads and
// writes any file and folder, so a refusal the test would show never comes.
// The work runs in a child that gives up the superuser's rights, whoever
// runs the tests; a child that cannot give them up fails the test rather
// than pass it unseen.
inline QString AsOrdinaryUser(const std::function<QString()> &work)
{
    int ends[2];
    if (::pipe(ends) != 0)
        return QStringLiteral("no pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        constexpr uid_t nobody = 65534;
        if (::geteuid() == 0 && (::setgid(nobody) != 0 || ::setuid(nobody) != 0))
            ::_exit(3);
        const QByteArray text = work().toUtf8();
        (void)!::write(ends[1], text.constData(), size_t(text.size()));
        ::_exit(0);
    }
    ::close(ends[1]);
    QFile pipe;
    (void)pipe.open(ends[0], QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    const QString text = QString::fromUtf8(pipe.readAll());
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 3)
        return QStringLiteral("the superuser's rights could not be given up");
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : QStringLiteral("the work did not finish");
}
