/*
 * Builds a Worker from its two callbacks and creates its own background worker.
 */
#include "worker.h"

Worker::Worker(ParametersCallback workerParametersCallback, Callback workerCallback)
    : m_parametersCallback(std::move(workerParametersCallback)),
      m_callback(std::move(workerCallback)),
      m_background(std::make_shared<BackgroundWorker>())
{
}
