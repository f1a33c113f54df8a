#pragma once

// The root of the framework's value, record, event and component classes. Its comparisons test
// identity only; texts compare their content with vokString::equals.
class vokObject {
public:
    vokObject() = default;
    vokObject(const vokObject&) = default;
    vokObject& operator=(const vokObject&) = default;
    virtual ~vokObject();

    virtual vokObject* self();
    virtual bool equals(const vokObject* other) const;
    virtual bool isSameObject(const vokObject* other) const;

private:
    // Carried by every object and copied with it; nothing reads it.
    int m_reserved { 0 };
};
