#pragma once

#include "local_services/cpu_architecture.h"
#include "local_services/plain_tool_service.h"

// The processor architecture, as "uname -m" reports it. A decided architecture is kept for the
// life of the process; an undecided one is asked again at the next call.
class CpuArchitectureService : public PlainToolService {
public:
    static CpuArchitectureService &instance();

    // Call only after isPresent answered true.
    CpuArchitecture getCpuArchitecture();

protected:
    void resetState() override;

private:
    CpuArchitectureService();

    CpuArchitecture m_architecture = CpuArchitecture::unknown;
};
