#pragma once
// Intrusive reference counting. A new object starts with one reference held by its creator;
// autorelease() hands that reference to the pool, which drops it at the end of the frame.
#include <utility>
#include <vector>

namespace tb {

class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++refs_; }
    void release();
    Ref* autorelease();
    unsigned referenceCount() const { return refs_; }

  protected:
    Ref() = default;
    virtual ~Ref() = default;

  private:
    unsigned refs_ = 1;
};

// Holds autoreleased objects until drain(), called by the director after every frame.
class AutoreleasePool {
  public:
    static AutoreleasePool& instance();
    void add(Ref* object) { objects_.push_back(object); }
    void drain();
    bool contains(const Ref* object) const;

  private:
    std::vector<Ref*> objects_;
};

// Owning smart pointer over Ref objects.
template <class T> class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U> RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}
    ~RefPtr() {
        if (p_) p_->release();
    }
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    void reset(T* p = nullptr) { *this = RefPtr(p); }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const RefPtr& o) const { return p_ == o.p_; }
    bool operator==(const T* o) const { return p_ == o; }

    // Takes over a reference the caller already holds (a fresh `new`), without retaining.
    static RefPtr adopt(T* p) {
        RefPtr r;
        r.p_ = p;
        return r;
    }

  private:
    T* p_ = nullptr;
};

// Factory helper: new T(args...), autoreleased.
template <class T, class... A> T* makeAutoreleased(A&&... args) {
    T* t = new T(std::forward<A>(args)...);
    t->autorelease();
    return t;
}

} // namespace tb
