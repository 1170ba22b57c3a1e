/*
 * Gives every definition object access to its settings by name, through the table its class
 * returns from propertyTable. propertyNames lists the entries in table order, while property and
 * setProperty look an entry up with find and call its getter or setter.
 */
#include "report/engine/TppObject.h"

#include "report/engine/TppPropertyHelpers.h"

QStringList TppObject::propertyNames() const {
    QStringList names;
    for (const TppProperty &property : propertyTable()) names << QString::fromLatin1(property.name);
    return names;
}

QVariant TppObject::property(const QString &name) const {
    const TppProperty *property = find(name);
    return property ? property->get(*this) : QVariant();
}

bool TppObject::setProperty(const QString &name, const QVariant &value) {
    const TppProperty *property = find(name);
    return property && property->set(*this, value);
}

const TppProperty *TppObject::find(const QString &name) const {
    // Names match without regard to case and the first entry found wins, so "name" reaches the
    // Name entry.
    for (const TppProperty &property : propertyTable())
        if (name.compare(QLatin1String(property.name), Qt::CaseInsensitive) == 0) return &property;
    return nullptr;
}

TppPropertyTable TppObject::objectProperties() {
    return {
        {"Name", [](const TppObject &o) { return QVariant(o.name()); },
         [](TppObject &o, const QVariant &v) {
             // Only text, a QString or a QByteArray, is accepted; any other value leaves the name
             // unchanged and reports false.
             auto text = tpp::toText(v);
             if (text) o.setName(*text);
             return text.has_value();
         }},
        {"UserName", [](const TppObject &o) { return QVariant(o.userName()); },
         [](TppObject &o, const QVariant &v) {
             auto text = tpp::toText(v);
             if (text) o.setUserName(*text);
             return text.has_value();
         }},
    };
}
