/*
 * Declares the file gateway: four operations, each pairing a Parameters subclass with a Result
 * subclass, all routed through one private send template. The private constructor and the friend
 * function limit it to the single instance that filePersister() returns.
 */
#pragma once

#include "backend/gateway/request_outcome.h"
#include "file_persister_get_file_by_id_parameters.h"
#include "file_persister_get_file_by_id_result.h"
#include "file_persister_get_files_by_name_parameters.h"
#include "file_persister_get_files_by_name_result.h"
#include "file_persister_get_physical_path_fragment_by_id_parameters.h"
#include "file_persister_get_physical_path_fragment_by_id_result.h"
#include "file_persister_save_parameters.h"
#include "file_persister_save_result.h"

// Gateway to the back end's file records. Stateless; one instance serves every thread. Each
// operation sends one request from the calling thread and never throws.
class FilePersister {
public:
    // Ids of the file records with a given name under a customer; read them with the result's
    // ids().
    RequestOutcome<FilePersisterGetFilesByNameResult> GetFilesByName(
        const FilePersisterGetFilesByNameParameters &parameters) const;
    // The folder path of one file record, given its id.
    RequestOutcome<FilePersisterGetPhysicalPathFragmentByIdResult> GetPhysicalPathFragmentById(
        const FilePersisterGetPhysicalPathFragmentByIdParameters &parameters) const;
    RequestOutcome<FilePersisterGetFileByIdResult> GetFileById(
        const FilePersisterGetFileByIdParameters &parameters) const;
    // Sends the whole record, with "@payload" naming the current user.
    RequestOutcome<FilePersisterSaveResult> Save(const FilePersisterSaveParameters &parameters) const;

private:
    FilePersister() = default;
    friend FilePersister &filePersister();
    // Static, since the class holds no state for it to read.
    template <class R>
    static RequestOutcome<R> send(const char *address, const Parameters &parameters);
};

FilePersister &filePersister();
