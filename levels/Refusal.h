#pragma once

#include <QString>

// Says why something was refused, where the caller asked to know: the
// readers and the level model refuse with false and a reason in an
// optional `problem`.
inline bool refuse(QString* problem, const QString& why)
{
    if (problem)
        *problem = why;
    return false;
}
