#pragma once
// Thrown inside a request of the embedded backend to fail its task with a service error.

#include <stdexcept>

#include "services/task/ServiceError.h"

namespace services::embedded {

class RequestError : public std::runtime_error {
 public:
  explicit RequestError(ErrorPtr error) : std::runtime_error(error->Message()), error_(std::move(error)) {}
  RequestError(ErrorSource source, int code, std::string message)
      : RequestError(MakeError(source, code, std::move(message))) {}
  const ErrorPtr& Error() const { return error_; }

 private:
  ErrorPtr error_;
};

}  // namespace services::embedded
