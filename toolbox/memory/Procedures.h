// Procedures.h - 32-bit ids for procedures stored in records (element class procedures, dialog
// procedures, filters), so records that hold them keep their stored sizes.
//
// An id is issued once per procedure and never reused; 0 is "no procedure". Each id remembers the
// procedure's type: looking it up as another type answers null instead of calling through a wrong
// signature, and an id read from a file that was never issued also answers null.
#pragma once

#include <cstdint>
#include <typeindex>
#include <typeinfo>

using ProcID = uint32_t;

namespace toolbox_procedures {
using Erased = void (*)();
ProcID Register(Erased fn, std::type_index type);
Erased Lookup(ProcID id, std::type_index type);
}  // namespace toolbox_procedures

// The id of `fn`, issuing one on first use. A null procedure is 0.
template <typename Fn>
ProcID ProcedureID(Fn* fn)
{
    if (!fn)
        return 0;
    return toolbox_procedures::Register(reinterpret_cast<toolbox_procedures::Erased>(fn), typeid(Fn));
}

// The procedure of `id` when it was registered with exactly this type, else null.
template <typename Fn>
Fn* ProcedureOf(ProcID id)
{
    return reinterpret_cast<Fn*>(toolbox_procedures::Lookup(id, typeid(Fn)));
}
