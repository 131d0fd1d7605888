/*
 * Reads the processor architecture from the output of "uname -m" and keeps it once decided. The
 * tool name and install hint are passed to PlainToolService, whose path() is used to run the tool.
 */
#include "cpu_architecture_service.h"

#include "local_services/local_tool_environment.h"
#include "local_services/tool_process.h"

CpuArchitectureService::CpuArchitectureService()
    : PlainToolService(QStringLiteral("uname"), QStringLiteral("Use 'brew install uname' to install."))
{
}

CpuArchitectureService &CpuArchitectureService::instance()
{
    static CpuArchitectureService singleton;
    return singleton;
}

// Also forgets the architecture, so the next call runs uname again.
void CpuArchitectureService::resetState()
{
    PlainToolService::resetState();
    m_architecture = CpuArchitecture::unknown;
}

CpuArchitecture CpuArchitectureService::getCpuArchitecture()
{
    if (m_architecture != CpuArchitecture::unknown)
        return m_architecture;
    const auto &env = LocalToolEnvironment::current();
    const QStringList args{QStringLiteral("-m")};
    // The command line is echoed to the output sink before the run.
    env.writeOut(ToolProcess::echoLine(path(), args));
    const auto result = ToolProcess::run(path(), args, env.toolTimeout);
    // A non-zero exit leaves the architecture unknown without any message.
    if (result.exitCode == 0) {
        const QString out = QString::fromLocal8Bit(result.standardOutput);
        // The x86 texts are tested first, so output containing both "x86_64" and "arm64" gives
        // x86_64.
        if (out.contains(QLatin1String("x86_64")) || out.contains(QLatin1String("x64-based")))
            m_architecture = CpuArchitecture::x86_64;
        else if (out.contains(QLatin1String("arm64")))
            m_architecture = CpuArchitecture::arm64;
        else
            env.writeErr(QStringLiteral("Unhandled CPU architecture: ") + out);
    }
    // Unrecognised output is reported on the error sink and stays unknown, so the next call asks
    // uname again.
    return m_architecture;
}
