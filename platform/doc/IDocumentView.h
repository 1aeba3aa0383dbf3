#pragma once
// A view of a document as the document sees it: told when the document changed, when its title
// changed and when the document goes away. The widget view base implements it; code that has no
// window (tests, fuzz targets, tools) implements it with a stand-in. Editors find their own view
// interfaces among a document's views by dynamic_cast from this one.
//
// Ownership: a view joins a document through CDocumentBase::AddView and leaves through RemoveView
// (at the latest in its destructor); the document never owns its views and they may outlive it.
#include <cstdint>

class IDocumentView {
public:
    virtual ~IDocumentView() = default;

    // The document changed; pSender is the view that made the change, or null.
    virtual void OnUpdate(IDocumentView* pSender, std::intptr_t lHint, void* pHint) = 0;
    // The document has a new title; a view in a window shows it in the window's title.
    virtual void OnDocumentTitleChanged() = 0;
    // The document is being destroyed: the view forgets it and stays, without a document.
    virtual void OnDocumentGone() = 0;
};
