#pragma once
// Runs a function on a stack of its own, on the calling thread. The energising and tracing walks
// recurse once per junction through the objects' virtual operations (junction → terminal → object
// → linked terminal → next junction), and derived devices take part in that recursion, so the
// walks keep their shape; what grows with the drawing is the stack they are given. The engine
// reserves room in proportion to its junctions, so a long series chain cannot overflow the
// thread's own stack.
//
// The room is reserved address space: pages are taken only as deep as the walk actually goes.
// An exception thrown by the function is carried back and rethrown on the caller's stack.
#include <cstddef>
#include <functional>

class CDeepStack {
public:
    CDeepStack() = default;
    ~CDeepStack();
    CDeepStack(const CDeepStack&) = delete;
    CDeepStack& operator=(const CDeepStack&) = delete;

    // Makes sure at least `bytes` of stack are at hand (a larger reservation is kept). False when
    // the address space cannot be had; Run then calls the function on the caller's stack.
    bool Reserve(std::size_t bytes);
    std::size_t GetSize() const { return m_nSize; }
    // Not reentrant from inside the function: a nested Run calls the function directly.
    void Run(const std::function<void()>& function);

private:
    void Release();

    void* m_pBase = nullptr;
    std::size_t m_nSize = 0;
    bool m_bRunning = false;
};
