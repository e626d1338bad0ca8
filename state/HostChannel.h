#pragma once
// The way from the library to the host's static methods: look a method up by class (slash form),
// name and type signature, then call it. The in-process channel answers from a host config; the JNI
// channel calls a real JVM.
#include <optional>
#include <string>
#include <variant>
#include <vector>

class HostChannel {
  public:
    using Arg = std::variant<int, std::string>;
    virtual ~HostChannel() = default;
    virtual bool hasStaticMethod(const std::string& cls, const std::string& name, const std::string& sig) = 0;
    virtual void callStaticVoid(const std::string& cls, const std::string& name, const std::string& sig,
                                const std::vector<Arg>& args) = 0;
    virtual int callStaticInt(const std::string& cls, const std::string& name, const std::string& sig) = 0;
};
