// The cloud layer's names for the engine's asynchronous results (platform/engine/task.h).
#pragma once

#include "platform/engine/task.h"

namespace cloud {

using CloudError = engine::TaskError;
using engine::CancellationToken;
using engine::CancellationTokenSource;
using engine::Done;
using engine::ErrorCode;
using engine::OnMainThread;
using engine::Outcome;
using engine::SerialQueue;
using engine::Task;
using engine::TaskStatus;
namespace workers = engine::workers;

using engine::kErrorAlreadyExists;
using engine::kErrorCancelled;
using engine::kErrorCodeExpired;
using engine::kErrorInvalidArgument;
using engine::kErrorInvalidCredential;
using engine::kErrorNone;
using engine::kErrorNotFound;
using engine::kErrorNotSignedIn;
using engine::kErrorPermissionDenied;
using engine::kErrorTooManyAttempts;
using engine::kErrorUnavailable;
using engine::kErrorUnknown;
using engine::kErrorWeakPassword;
using engine::kErrorWrongPassword;

}  // namespace cloud
