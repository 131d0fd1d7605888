/*
 * Sends the four file operations through Korvel's request call, each under its own bus address,
 * and returns the outcome that the callback delivered. The send template holds the steps they
 * share: an empty result of the operation's type to be filled from the reply, the parameters, and
 * a callback that stores the outcome.
 */
#include "file_persister.h"

#include "backend/gateway/korvel.h"

template <class R>
RequestOutcome<R> FilePersister::send(const char *address, const Parameters &parameters)
{
    // Stays empty until the callback runs; the dereference below requires the callback to have run
    // before vertxRequest returns.
    std::optional<RequestOutcome<R>> outcome;
    Korvel::vertxRequest<R>(QString::fromLatin1(address), parameters, R(), true,
                            [&](RequestOutcome<R> done) { outcome.emplace(std::move(done)); });
    return std::move(*outcome);  // over REST the request has completed here
}

RequestOutcome<FilePersisterGetFilesByNameResult> FilePersister::GetFilesByName(
    const FilePersisterGetFilesByNameParameters &parameters) const
{
    return send<FilePersisterGetFilesByNameResult>("zd.file.persister.get.files.by.name", parameters);
}

RequestOutcome<FilePersisterGetPhysicalPathFragmentByIdResult> FilePersister::GetPhysicalPathFragmentById(
    const FilePersisterGetPhysicalPathFragmentByIdParameters &parameters) const
{
    return send<FilePersisterGetPhysicalPathFragmentByIdResult>("zd.file.persister.get.physical.path.fragment.by.id",
                                                                parameters);
}

RequestOutcome<FilePersisterGetFileByIdResult> FilePersister::GetFileById(
    const FilePersisterGetFileByIdParameters &parameters) const
{
    return send<FilePersisterGetFileByIdResult>("zd.file.persister.get.file.by.id", parameters);
}

RequestOutcome<FilePersisterSaveResult> FilePersister::Save(const FilePersisterSaveParameters &parameters) const
{
    return send<FilePersisterSaveResult>("zd.file.persister.save", parameters);
}

FilePersister &filePersister()
{
    // Built on the first call; every caller gets this same instance.
    static FilePersister persister;
    return persister;
}
