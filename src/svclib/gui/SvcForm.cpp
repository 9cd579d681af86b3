#include "SvcForm.h"

#include "svclib/Numerico.h"
#include "svclib/Recordset.h"
#include "svclib/SvcUtil.h"

#include <QDate>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QValidator>
#include <QVariant>

namespace {

constexpr int kMaxDigitosEnteros = 14; // what a NUMERIC(18,4) column holds

QString filtraNumero(const QString& texto, bool conDecimales) {
    const QChar sep = SvcForm::SeparadorDecimal();
    QString r;
    r.reserve(texto.size());
    bool haySeparador = false;
    int enteros = 0;
    for (const QChar c : texto) {
        if (c.isDigit() && c.unicode() < 128) {
            if (!haySeparador && ++enteros > kMaxDigitosEnteros) continue;
            r.append(c);
        } else if (conDecimales && (c == u'.' || c == u',' || c == sep) && !haySeparador) {
            haySeparador = true;
            r.append(sep);
        } else if (conDecimales && c == u'-' && r.isEmpty()) {
            r.append(c);
        }
    }
    return r;
}

// Rewrites whatever enters the box (typed, pasted or set) into what the filter keeps; the
// caret stays after the same kept characters.
class ValidadorFiltro final : public QValidator {
public:
    ValidadorFiltro(SvcForm::Filtro f, QObject* padre)
        : QValidator(padre)
        , m_filtro(f) {}
    SvcForm::Filtro filtro() const { return m_filtro; }
    int maximo = 32767;

    State validate(QString& texto, int& pos) const override {
        const QString antes = SvcForm::Filtra(m_filtro, texto.left(pos));
        const QString todo = SvcForm::Filtra(m_filtro, texto).left(maximo);
        // The prefix filtered alone can differ from the whole (a second separator, a minus
        // that is no longer first); the caret never goes past the end.
        pos = static_cast<int>(std::min(antes.size(), todo.size()));
        texto = todo;
        return Acceptable;
    }

private:
    SvcForm::Filtro m_filtro;
};

} // namespace

QString SvcForm::DataField(const QWidget* caja) {
    if (!caja) return {};
    const QVariant v = caja->property("DataField");
    return v.isValid() ? v.toString() : caja->objectName();
}

QString SvcForm::Tag(const QWidget* caja) {
    return caja ? caja->property("Tag").toString() : QString();
}

int SvcForm::IndiceCampo(const QString& nombre, const QList<QLineEdit*>& cajas) {
    const QString buscado = nombre.trimmed();
    for (int i = 0; i < cajas.size(); ++i)
        if (DataField(cajas[i]).compare(buscado, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void SvcForm::PreparaCampos(const QList<QLineEdit*>& cajas, const Recordset& rs) {
    for (QLineEdit* caja : cajas) {
        const int tamano = rs.tamanoDefinido(DataField(caja));
        if (tamano > 0) LargoMaximo(caja, tamano);
    }
}

void SvcForm::LimpiaCampos(const QList<QLineEdit*>& cajas) {
    for (QLineEdit* caja : cajas)
        caja->setText(QString()); // unlike clear(), also forgets the undo history
}

void SvcForm::CargaCampos(const QList<QLineEdit*>& cajas, const Recordset& rs) {
    for (QLineEdit* caja : cajas) {
        const QString campo = DataField(caja);
        if (!rs.tieneCampo(campo)) continue;
        QString texto = SvcUtil::TextoCampo(rs.campo(campo));
        if (FiltroDe(caja) == Filtro::Numero && !texto.trimmed().isEmpty())
            texto = Numerico::leer(texto).aTexto(SeparadorDecimal());
        caja->setText(texto);
    }
}

bool SvcForm::TeclaSalida(int tecla) {
    return tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
}

void SvcForm::PasaSiguiente(QWidget* desde) {
    if (!desde) return;
    QWidget* ventana = desde->window();
    for (QWidget* w = desde->nextInFocusChain(); w && w != desde; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isEnabled() && w->isVisibleTo(ventana) &&
            !w->focusProxy()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

QChar SvcForm::SeparadorDecimal() {
    const QString sep = QLocale().decimalPoint();
    return sep.isEmpty() ? QChar(u'.') : sep.front();
}

QString SvcForm::FormatoFecha() {
    QString f = QLocale().dateFormat(QLocale::ShortFormat);
    static const QRegularExpression anio(QStringLiteral("y+"));
    static const QRegularExpression dia(QStringLiteral("(?<!d)d(?!d)"));
    static const QRegularExpression mes(QStringLiteral("(?<!M)M(?!M)"));
    f.replace(anio, QStringLiteral("yyyy"));
    f.replace(dia, QStringLiteral("dd"));
    f.replace(mes, QStringLiteral("MM"));
    return f;
}

QString SvcForm::Hoy() {
    return QLocale().toString(QDate::currentDate(), FormatoFecha());
}

bool SvcForm::EsFecha(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return false;
    const QLocale l;
    if (l.toDate(t, FormatoFecha()).isValid()) return true;
    // The same order of day, month and year with single digits ("1/2/2024") or the locale's own form.
    QString corto = FormatoFecha();
    corto.replace(QStringLiteral("dd"), QStringLiteral("d"))
        .replace(QStringLiteral("MM"), QStringLiteral("M"));
    return l.toDate(t, corto).isValid() || l.toDate(t, QLocale::ShortFormat).isValid();
}

void SvcForm::FiltraTecla(QLineEdit* caja, Filtro filtro) {
    // A grid editor is set up again at every cell: the filter it had goes, not piles up.
    const QValidator* anterior = dynamic_cast<const ValidadorFiltro*>(caja->validator());
    if (filtro == Filtro::Ninguno) {
        caja->setValidator(nullptr);
    } else {
        auto* v = new ValidadorFiltro(filtro, caja);
        v->maximo = caja->maxLength();
        caja->setMaxLength(32767);
        caja->setValidator(v);
    }
    delete anterior;
}

void SvcForm::LargoMaximo(QLineEdit* caja, int maximo) {
    if (auto* v = const_cast<ValidadorFiltro*>(dynamic_cast<const ValidadorFiltro*>(caja->validator())))
        v->maximo = maximo;
    else
        caja->setMaxLength(maximo);
}

int SvcForm::LargoMaximo(const QLineEdit* caja) {
    const auto* v = dynamic_cast<const ValidadorFiltro*>(caja->validator());
    return v ? v->maximo : caja->maxLength();
}

SvcForm::Filtro SvcForm::FiltroDe(const QLineEdit* caja) {
    const auto* v = dynamic_cast<const ValidadorFiltro*>(caja->validator());
    return v ? v->filtro() : Filtro::Ninguno;
}

QString SvcForm::Filtra(Filtro filtro, const QString& texto) {
    switch (filtro) {
    case Filtro::Numero:
        return filtraNumero(texto, true);
    case Filtro::Entero:
        return filtraNumero(texto, false);
    case Filtro::Mayusculas:
        return texto.toUpper();
    case Filtro::Ninguno:
        break;
    }
    return texto;
}
