// The trace scope every member function of the program's own classes opens as its first statement.
//
//     void VKTDoc::Something() { VKT_ROUTINE_INFO(); ... }          // members: signature and `this`
//     void VKTStatus::Init(...) { VKT_ROUTINE_INFO_STATIC(); ... }  // statics and free functions
//
// The scope records, formats and writes nothing; the macros compile to nothing, so the 5 ms timer
// callback and the score layout pay nothing for it. Defining VKT_TRACE_SCOPES builds the (still
// empty) scope objects, which keeps the macro arguments compiling.
#pragma once

class VKTRoutineInfo {
public:
    [[gnu::format(printf, 2, 3)]] explicit VKTRoutineInfo(const char* /*format*/, ...) {}
    virtual ~VKTRoutineInfo() {}
    VKTRoutineInfo(const VKTRoutineInfo&) = delete;
    VKTRoutineInfo& operator=(const VKTRoutineInfo&) = delete;
};

#ifdef VKT_TRACE_SCOPES
#define VKT_ROUTINE_INFO()                                                                                   \
    const VKTRoutineInfo vktRoutineInfo_("%s - this 0x%p", __PRETTY_FUNCTION__,                              \
                                         static_cast<const void*>(this))
#define VKT_ROUTINE_INFO_STATIC() const VKTRoutineInfo vktRoutineInfo_("%s", __PRETTY_FUNCTION__)
#else
#define VKT_ROUTINE_INFO() static_cast<void>(0)
#define VKT_ROUTINE_INFO_STATIC() static_cast<void>(0)
#endif
