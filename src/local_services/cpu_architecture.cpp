/*
 * Names each architecture as "CpuArchitecture." plus its value name; unknown, and any value
 * outside the enum, fall through to the unknown text.
 */
#include "cpu_architecture.h"

QString toString(CpuArchitecture architecture)
{
    switch (architecture) {
    case CpuArchitecture::x86_64:
        return QStringLiteral("CpuArchitecture.x86_64");
    case CpuArchitecture::arm64:
        return QStringLiteral("CpuArchitecture.arm64");
    case CpuArchitecture::unknown:
        break;
    }
    return QStringLiteral("CpuArchitecture.unknown");
}
