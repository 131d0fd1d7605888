// korvel_sim: the stand-in back end for the demo and for manual tests.
//   korvel_sim [--demo] [--data FILE] [--journal FILE] [--db FILE] [--host ADDRESS] [--port N]
//              [--port-file FILE]
// --data loads a JSON seed (sim_seed.h) after the demo data; --journal writes every request as a
// JSON line (sim_journal_file.h). Prints the address it listens on and writes the port to
// --port-file; stops on SIGINT/SIGTERM.
#include "korvel_sim.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <pthread.h>
#include <string>

namespace {

int usage()
{
    std::cerr << "usage: korvel_sim [--demo] [--data FILE] [--journal FILE] [--db FILE] [--host ADDRESS] [--port N]"
                 " [--port-file FILE]\n";
    return 2;
}

}  // namespace

int main(int argc, char **argv)
{
    bool demo = false;
    std::string db = ":memory:", host = "127.0.0.1", portFile, seedFile, journalFile;
    int port = 0;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> const char * { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--demo") {
            demo = true;
        } else if (arg == "--db" || arg == "--host" || arg == "--port" || arg == "--port-file" || arg == "--data"
                   || arg == "--journal") {
            const char *v = value();
            if (!v)
                return usage();
            if (arg == "--db")
                db = v;
            else if (arg == "--host")
                host = v;
            else if (arg == "--port-file")
                portFile = v;
            else if (arg == "--data")
                seedFile = v;
            else if (arg == "--journal")
                journalFile = v;
            else {
                try {
                    port = std::stoi(v);
                } catch (const std::exception &) {
                    return usage();
                }
            }
        } else {
            return usage();
        }
    }

    // Signals are taken by sigwait below, never by the server's threads.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    try {
        KorvelSim sim(db);
        if (demo)
            sim.loadDemo();
        if (!seedFile.empty())
            sim.loadSeed(seedFile);
        if (!journalFile.empty())
            sim.setJournalFile(journalFile);
        int bound = sim.start(host, port);
        std::cout << "korvel_sim listening on " << sim.baseUrl() << std::endl;
        if (!portFile.empty()) {
            // Written whole under another name first: readers never see a partial port.
            std::string temp = portFile + ".tmp";
            {
                std::ofstream out(temp);
                out << bound << '\n';
                if (!out.flush())
                    throw std::runtime_error("cannot write " + temp);
            }
            if (std::rename(temp.c_str(), portFile.c_str()) != 0)
                throw std::runtime_error("cannot write " + portFile);
        }
        int signal = 0;
        sigwait(&signals, &signal);
        sim.stop();
    } catch (const std::exception &e) {
        std::cerr << "korvel_sim: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
