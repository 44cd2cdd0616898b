#pragma once
// The error a failed request carries. A request's error may wrap the error that caused it; the
// innermost one (the base error) names the service that refused the request and its numeric code.

#include <memory>
#include <string>
#include <string_view>

namespace services {

enum class ErrorSource {
  Services,        // the request machinery itself (storage, bad arguments)
  Authentication,  // the authentication service; Code() is an AuthError value
  Database,        // the JSON database
  DeviceSignIn,    // the device-account sign-in client
};

std::string_view ErrorSourceName(ErrorSource source);

class ServiceError {
 public:
  ServiceError(ErrorSource source, int code, std::string message, std::shared_ptr<const ServiceError> inner = nullptr);

  ErrorSource Source() const { return source_; }
  int Code() const { return code_; }
  // The text of this error; a wrapping error's text ends with its inner error's text.
  const std::string& Message() const { return message_; }
  const ServiceError* Inner() const { return inner_.get(); }
  // The innermost error of the chain (this one when nothing is wrapped).
  const ServiceError& BaseError() const;
  bool IsAuthError() const { return source_ == ErrorSource::Authentication; }

  // "<what> failed: <inner text>", wrapping the cause.
  static std::shared_ptr<const ServiceError> Wrap(std::string_view what, std::shared_ptr<const ServiceError> cause);

 private:
  ErrorSource source_;
  int code_;
  std::string message_;
  std::shared_ptr<const ServiceError> inner_;
};

using ErrorPtr = std::shared_ptr<const ServiceError>;

inline ErrorPtr MakeError(ErrorSource source, int code, std::string message) {
  return std::make_shared<const ServiceError>(source, code, std::move(message));
}

}  // namespace services
