// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// On Windows SDL prefers Direct3D, whose adapter tells a device drawn by the
// processor by its vendor (Microsoft's basic render driver and kin) or its
// name. Wine's Direct3D names a made-up card whatever draws beneath it, so
// there the OpenGL that Wine translates onto is asked instead, through a
// hidden window of its own. Both are asked before any renderer touches the
// game's window: under Wine a window once drawn by Direct3D stays slower to
// draw on by other means, and making that renderer only to drop it costs the
// first start a second or more.
#include <windows.h>
// After windows.h, which they stand on.
#include <d3d11.h>
#include <d3d9.h>
#include <dxgi.h>

#include <SDL.h>

#include <memory>

#include "platform/native/renderer_facts.h"

namespace kelpen {

namespace {

// Wine's ntdll exports its version; Windows' never does.
bool UnderWine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

template <typename T>
struct ComRelease {
  void operator()(T* object) const {
    if (object != nullptr) object->Release();
  }
};
template <typename T>
using ComPtr = std::unique_ptr<T, ComRelease<T>>;

void ReadDirect3D9Adapter(IDirect3DDevice9* device, RendererFacts& facts) {
  IDirect3D9* raw = nullptr;
  if (FAILED(device->GetDirect3D(&raw))) return;
  const ComPtr<IDirect3D9> direct3d(raw);
  D3DADAPTER_IDENTIFIER9 id{};
  D3DDEVICE_CREATION_PARAMETERS creation{};
  const UINT adapter =
      SUCCEEDED(device->GetCreationParameters(&creation)) ? creation.AdapterOrdinal : D3DADAPTER_DEFAULT;
  if (FAILED(direct3d->GetAdapterIdentifier(adapter, 0, &id))) return;
  facts.adapterName = id.Description;
  facts.adapterVendor = id.VendorId;
}

// The adapter of the display the window is on, through Direct3D 9 itself
// (loaded here: a system without it simply tells nothing).
void ReadAdapterOfWindow(SDL_Window* window, RendererFacts& facts) {
  const int adapter = SDL_Direct3D9GetAdapterIndex(SDL_GetWindowDisplayIndex(window));
  const HMODULE library = LoadLibraryW(L"d3d9.dll");
  if (library == nullptr || adapter < 0) return;
  using Create = IDirect3D9*(WINAPI*)(UINT);
  const auto create = reinterpret_cast<Create>(reinterpret_cast<void*>(GetProcAddress(library, "Direct3DCreate9")));
  if (const ComPtr<IDirect3D9> direct3d(create != nullptr ? create(D3D_SDK_VERSION) : nullptr); direct3d) {
    D3DADAPTER_IDENTIFIER9 id{};
    if (SUCCEEDED(direct3d->GetAdapterIdentifier(static_cast<UINT>(adapter), 0, &id))) {
      facts.adapterName = id.Description;
      facts.adapterVendor = id.VendorId;
    }
  }
  FreeLibrary(library);
}

void ReadDirect3D11Adapter(ID3D11Device* device, RendererFacts& facts) {
  void* raw = nullptr;
  if (FAILED(device->QueryInterface(__uuidof(IDXGIDevice), &raw))) return;
  const ComPtr<IDXGIDevice> dxgi(static_cast<IDXGIDevice*>(raw));
  IDXGIAdapter* rawAdapter = nullptr;
  if (FAILED(dxgi->GetAdapter(&rawAdapter))) return;
  const ComPtr<IDXGIAdapter> adapter(rawAdapter);
  DXGI_ADAPTER_DESC description{};
  if (FAILED(adapter->GetDesc(&description))) return;
  char name[sizeof description.Description * 2] = {};
  WideCharToMultiByte(CP_UTF8, 0, description.Description, -1, name, sizeof name, nullptr, nullptr);
  facts.adapterName = name;
  facts.adapterVendor = description.VendorId;
}

// The OpenGL renderer of a context on a hidden window of its own.
std::string OpenGLNameOfProbe() {
  SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (probe == nullptr) return "";
  std::string name;
  if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
    name = CurrentOpenGLName();
    SDL_GL_DeleteContext(context);
  }
  SDL_DestroyWindow(probe);
  return name;
}

}  // namespace

bool ProcessorDrawsForCertain(SDL_Window* window) {
  RendererFacts facts;
  facts.underWine = UnderWine();
  if (facts.underWine)
    facts.openGLName = OpenGLNameOfProbe();
  else
    ReadAdapterOfWindow(window, facts);
  return DrawnByProcessor(facts);
}

RendererFacts FactsOfRenderer(SDL_Renderer* renderer) {
  RendererFacts facts;
  facts.underWine = UnderWine();
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return facts;
  if (SDL_strncmp(info.name, "opengl", 6) == 0) {
    facts.openGLName = CurrentOpenGLName();
  } else if (IDirect3DDevice9* device = SDL_RenderGetD3D9Device(renderer)) {
    const ComPtr<IDirect3DDevice9> held(device);  // SDL added a reference for us
    ReadDirect3D9Adapter(device, facts);
  } else if (ID3D11Device* device11 = SDL_RenderGetD3D11Device(renderer)) {
    const ComPtr<ID3D11Device> held(device11);
    ReadDirect3D11Adapter(device11, facts);
  }
  return facts;
}

}  // namespace kelpen
