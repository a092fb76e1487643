/*
 * Adds members to a type under construction through ICreateTypeInfo. Each ElementType becomes a
 * TYPEDESC chain of VT_PTR nodes ending in the base type, which is placed in a FUNCDESC or VARDESC
 * and passed to AddFuncDesc or AddVarDesc. Only when that succeeds are the member's names set,
 * with the member name first and the parameter names after it.
 */
#include "prtwin/com/type_builder.h"

#include <memory>
#include <vector>

namespace prtwin {

namespace {

// The deepest pointer chain an ElementType may ask for.
constexpr int kMaxPointers = 4;

// A TYPEDESC chain built on the stack; the builder copies it.
class TypeChain {
 public:
  explicit TypeChain(const ElementType& type) {
    // The pointer count is clamped to 0–4. For pointers = 2 and VT_I4, node 0 is VT_PTR to node 1,
    // node 1 is VT_PTR to node 2, and node 2 is VT_I4, describing an int**.
    const int pointers = type.pointers < 0 ? 0 : (type.pointers > kMaxPointers ? kMaxPointers : type.pointers);
    TYPEDESC* last = &mNodes[pointers];
    last->vt = type.vt;
    if (type.vt == VT_USERDEFINED) last->hreftype = type.reference;
    for (int i = pointers - 1; i >= 0; --i) {
      mNodes[i].vt = VT_PTR;
      mNodes[i].lptdesc = &mNodes[i + 1];
    }
  }
  // Copying is deleted because each lptdesc points into this object's own mNodes. A copy would
  // point back into the original.
  TypeChain(const TypeChain&) = delete;
  TypeChain& operator=(const TypeChain&) = delete;

  const TYPEDESC& Root() const { return mNodes[0]; }

 private:
  TYPEDESC mNodes[kMaxPointers + 1] = {};
};

}  // namespace

HRESULT AddFunction(ICreateTypeInfo& info, UINT index, const OLECHAR* name, MEMBERID id, INVOKEKIND kind,
                    std::initializer_list<NamedParam> params, ElementType result, FUNCKIND funcKind) {
  // The chains are heap-held so their nodes keep their addresses while the vector grows. The
  // ELEMDESCs copy only each root, whose lptdesc still points into its chain.
  std::vector<std::unique_ptr<TypeChain>> chains;
  std::vector<ELEMDESC> elements;
  std::vector<OLECHAR*> names{const_cast<OLECHAR*>(name)};
  for (const NamedParam& param : params) {
    chains.push_back(std::make_unique<TypeChain>(param.type));
    ELEMDESC element{};
    element.tdesc = chains.back()->Root();
    element.paramdesc.wParamFlags = param.flags;
    elements.push_back(element);
    names.push_back(const_cast<OLECHAR*>(param.name));
  }
  const TypeChain resultChain(result);
  FUNCDESC desc{};
  desc.memid = id;
  desc.funckind = funcKind;
  desc.invkind = kind;
  desc.callconv = CC_STDCALL;
  desc.cParams = static_cast<SHORT>(elements.size());
  desc.lprgelemdescParam = elements.empty() ? nullptr : elements.data();
  desc.elemdescFunc.tdesc = resultChain.Root();
  HRESULT hr = info.AddFuncDesc(index, &desc);
  // The names array holds the function name followed by one name per parameter, matching the count
  // SetFuncAndParamNames allows.
  if (SUCCEEDED(hr)) hr = info.SetFuncAndParamNames(index, names.data(), static_cast<UINT>(names.size()));
  return hr;
}

HRESULT AddDispatchProperty(ICreateTypeInfo& info, UINT index, const OLECHAR* name, MEMBERID id, ElementType type,
                            WORD flags) {
  const TypeChain chain(type);
  VARDESC desc{};
  desc.memid = id;
  desc.varkind = VAR_DISPATCH;
  desc.wVarFlags = flags;
  desc.elemdescVar.tdesc = chain.Root();
  HRESULT hr = info.AddVarDesc(index, &desc);
  if (SUCCEEDED(hr)) hr = info.SetVarName(index, const_cast<OLECHAR*>(name));
  return hr;
}

}  // namespace prtwin
