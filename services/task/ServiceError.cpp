/*
 * Errors form a chain in which each one shares ownership of its cause. The code and source of a
 * refusal sit at the inner end, while the outer errors add text.
 */
#include "services/task/ServiceError.h"

namespace services {

std::string_view ErrorSourceName(ErrorSource source) {
  switch (source) {
    case ErrorSource::Services: return "Services";
    case ErrorSource::Authentication: return "Authentication";
    case ErrorSource::Database: return "Database";
    case ErrorSource::DeviceSignIn: return "DeviceSignIn";
  }
  return "Services";
}

ServiceError::ServiceError(ErrorSource source, int code, std::string message, std::shared_ptr<const ServiceError> inner)
    : source_(source), code_(code), message_(std::move(message)), inner_(std::move(inner)) {}

const ServiceError& ServiceError::BaseError() const {
  const ServiceError* e = this;
  while (e->inner_) e = e->inner_.get();
  return *e;
}

ErrorPtr ServiceError::Wrap(std::string_view what, ErrorPtr cause) {
  // A `what` of "Sign-in" and a cause reading "no network" give "Sign-in failed: no network". A
  // null cause gives "Sign-in failed", and the new error is then its own base.
  std::string text = std::string(what) + " failed";
  if (cause) text += ": " + cause->Message();
  return std::make_shared<const ServiceError>(ErrorSource::Services, 0, std::move(text), std::move(cause));
}

}  // namespace services
