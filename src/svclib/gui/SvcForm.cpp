#include "SvcForm.h"

#include "svclib/Numerico.h"
#include "svclib/Operador.h"
#include "svclib/Recordset.h"
#include "svclib/SvcUtil.h"

#include <QDate>
#include <QDynamicPropertyChangeEvent>
#include <QHash>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QTextBoundaryFinder>
#include <QValidator>
#include <QVariant>

namespace {

constexpr int kMaxDigitosEnteros = 14; // what a NUMERIC(18,4) column holds

QChar separadorGrupo() {
    const QString g = QLocale().groupSeparator();
    return g.isEmpty() ? QChar() : g.front();
}

// The characters a number is typed with: digits, the region's decimal and grouping separators
// (a point or comma that is neither stands for the decimal one) and a leading minus. Whether
// they make a number is read when the edit ends (SvcForm::LeeNumero).
QString filtraNumero(const QString& texto, bool conDecimales) {
    const QChar sep = SvcForm::SeparadorDecimal();
    const QChar grupo = separadorGrupo();
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        if (c.isDigit() && c.unicode() < 128) {
            r.append(c);
        } else if (conDecimales && (c == sep || (c == grupo && grupo != sep))) {
            r.append(c);
        } else if (conDecimales && (c == u'.' || c == u',')) {
            r.append(sep);
        } else if (conDecimales && c == u'-' && r.isEmpty()) {
            r.append(c);
        }
    }
    return r;
}

// A number being typed that cannot become a number any more: a second decimal separator,
// grouping after it, or more than four decimals.
enum class Tecleo { Bien, NoEsNumero, Decimales };
Tecleo revisaTecleo(const QString& numero) {
    const QChar sep = SvcForm::SeparadorDecimal();
    const qsizetype d = numero.indexOf(sep);
    if (d < 0) return Tecleo::Bien;
    const QString decimales = numero.mid(d + 1);
    for (const QChar c : decimales)
        if (!c.isDigit()) return Tecleo::NoEsNumero;
    return decimales.size() > 4 ? Tecleo::Decimales : Tecleo::Bien;
}

// How many characters an edit put in: what is left between the part it kept at the start and
// the part it kept at the end (a keystroke 1, a paste or a text set by the program more).
qsizetype insertados(const QString& antes, const QString& despues) {
    qsizetype inicio = 0;
    while (inicio < antes.size() && inicio < despues.size() && antes[inicio] == despues[inicio])
        ++inicio;
    qsizetype fin = 0;
    while (fin < antes.size() - inicio && fin < despues.size() - inicio &&
           antes[antes.size() - 1 - fin] == despues[despues.size() - 1 - fin])
        ++fin;
    return despues.size() - inicio - fin;
}

qsizetype digitosEnteros(const QString& numero) {
    const qsizetype sep = numero.indexOf(SvcForm::SeparadorDecimal());
    const QString enteros = sep < 0 ? numero : numero.left(sep);
    return enteros.size() - (enteros.startsWith(u'-') ? 1 : 0);
}

// Characters as the database counts them: a pair of surrogates is one.
qsizetype caracteres(QStringView texto) {
    qsizetype n = 0;
    for (qsizetype i = 0; i < texto.size(); ++i)
        if (!(texto[i].isLowSurrogate() && i > 0 && texto[i - 1].isHighSurrogate())) ++n;
    return n;
}

// The longest start of the text with at most `maximo` characters that ends between two whole
// characters as the reader sees them (an emoji, a letter with its accent).
QString cortaEnCaracteres(const QString& texto, int maximo) {
    if (caracteres(texto) <= maximo) return texto;
    QTextBoundaryFinder bordes(QTextBoundaryFinder::Grapheme, texto);
    qsizetype corte = 0;
    for (qsizetype p = bordes.toNextBoundary(); p > 0; p = bordes.toNextBoundary()) {
        if (caracteres(QStringView(texto).left(p)) > maximo) break;
        corte = p;
    }
    return texto.left(corte);
}

// Without NUL and without halves of a character (lone surrogates), which no column may hold.
QString sinInvalidos(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate()) {
            r.append(c);
            r.append(texto[++i]);
        } else if (!c.isSurrogate() && !c.isNull()) {
            r.append(c);
        }
    }
    return r;
}

bool esFiltroNumerico(SvcForm::Filtro f) {
    return f == SvcForm::Filtro::Numero || f == SvcForm::Filtro::Entero;
}

// Rewrites whatever enters the box (typed, pasted or set) into what the filter keeps; the
// caret stays after the same kept characters. A text is cut to the box's length in whole
// characters; a number is never cut: a number that does not fit is refused and the operator
// told. NUL and half characters are taken out, and the operator told.
class ValidadorFiltro final : public QValidator {
public:
    ValidadorFiltro(SvcForm::Filtro f, QLineEdit* caja)
        : QValidator(caja)
        , m_filtro(f)
        , m_caja(caja) {}
    SvcForm::Filtro filtro() const { return m_filtro; }
    int maximo = 32767;

    State validate(QString& texto, int& pos) const override {
        const QString limpio = sinInvalidos(texto);
        if (limpio.size() != texto.size())
            avisa(QStringLiteral("El campo %1 no admite caracteres nulos ni mitades de un carácter (un "
                                 "carácter compuesto cortado): se quitaron del texto."));
        // A keystroke is filtered; a text put in at once (pasted or set) is taken whole or not at all.
        const bool deUnaVez = insertados(m_anterior, limpio) > 1;
        if (m_filtro == SvcForm::Filtro::Numero && deUnaVez) return numeroDeUnaVez(texto, pos, limpio);
        const QString antes = SvcForm::Filtra(m_filtro, sinInvalidos(texto.left(pos)));
        QString todo = SvcForm::Filtra(m_filtro, limpio);
        if (esFiltroNumerico(m_filtro) &&
            (caracteres(todo) > maximo || digitosEnteros(todo) > kMaxDigitosEnteros)) {
            avisaCifras(todo);
            return Invalid;
        }
        if (m_filtro == SvcForm::Filtro::Numero) {
            const Tecleo t = revisaTecleo(todo);
            if (t == Tecleo::Decimales) avisa(SvcForm::MotivoNumero(Numerico::Lectura::Decimales, todo));
            if (t != Tecleo::Bien) return Invalid;
        }
        const QString cortado = cortaEnCaracteres(todo, maximo);
        if (cortado.size() != todo.size() && deUnaVez)
            avisa(QStringLiteral("El campo %1 admite hasta %2 caracteres: lo pegado tenía %3 y se cortó.")
                      .arg(QStringLiteral("%1"), QString::number(maximo), QString::number(caracteres(todo))));
        todo = cortado;
        // The prefix filtered alone can differ from the whole (a second separator, a minus
        // that is no longer first); the caret never goes past the end.
        pos = static_cast<int>(std::min(antes.size(), todo.size()));
        texto = todo;
        m_anterior = todo;
        return Acceptable;
    }

private:
    void avisaCifras(const QString& numero) const {
        avisa(QStringLiteral("El campo %1 admite hasta %2 cifras: no se tomó \"%3\".")
                  .arg(QStringLiteral("%1"), QString::number(std::min(maximo, kMaxDigitosEnteros)),
                       numero.left(40)));
    }

    // A pasted number is read as the region writes it and kept in the box's plain form
    // ("$ 30.000,00" becomes 30000), or refused whole: never a part of it.
    State numeroDeUnaVez(QString& texto, int& pos, const QString& limpio) const {
        Numerico::Lectura lectura;
        const Numerico valor = SvcForm::LeeNumero(limpio, &lectura);
        QString todo;
        if (lectura == Numerico::Lectura::Numero)
            todo = valor.aTexto(SvcForm::SeparadorDecimal());
        else if (lectura == Numerico::Lectura::Desborde)
            todo = SvcForm::Filtra(m_filtro, limpio);
        else if (lectura != Numerico::Lectura::Vacio) {
            avisa(SvcForm::MotivoNumero(lectura, limpio.trimmed().left(40)));
            return Invalid;
        }
        if (lectura == Numerico::Lectura::Desborde || caracteres(todo) > maximo) {
            avisaCifras(todo);
            return Invalid;
        }
        texto = todo;
        pos = static_cast<int>(todo.size());
        m_anterior = todo;
        return Acceptable;
    }

    // Told once the edit is over: a message box inside QLineEdit's own editing would re-enter it.
    void avisa(const QString& plantilla) const {
        const QString texto = QString(plantilla).replace(QStringLiteral("%1"), SvcForm::DataField(m_caja));
        if (m_avisoPendiente == texto) return;
        m_avisoPendiente = texto;
        auto* yo = const_cast<ValidadorFiltro*>(this);
        QMetaObject::invokeMethod(
            yo,
            [yo, texto] {
                yo->m_avisoPendiente.clear();
                operador().mensaje(texto, QStringLiteral("Aviso al operador"), Operador::Icono::Advertencia);
            },
            Qt::QueuedConnection);
    }

    SvcForm::Filtro m_filtro;
    QLineEdit* m_caja;
    mutable QString m_avisoPendiente;
    mutable QString m_anterior = m_caja->text(); // the box's text as last accepted
};

ValidadorFiltro* validadorDe(const QLineEdit* caja) {
    return const_cast<ValidadorFiltro*>(dynamic_cast<const ValidadorFiltro*>(caja->validator()));
}

} // namespace

namespace {

// A box's field, asked for on every keystroke and for every box a load fills, read from its
// properties once and kept until the box changes it: a change of a dynamic property reaches the
// box as an event, which the watcher sees before the box; a new name comes as a signal.
class VigiaCampos final : public QObject {
public:
    QString campo(const QWidget* caja) {
        if (const auto i = m_campos.constFind(caja); i != m_campos.cend()) return *i;
        const QVariant v = caja->property("DataField");
        const QString campo = v.isValid() ? v.toString() : caja->objectName();
        if (!m_vigiladas.contains(caja)) {
            auto* vigilada = const_cast<QWidget*>(caja);
            vigilada->installEventFilter(this);
            connect(vigilada, &QObject::objectNameChanged, this, [this, caja] { m_campos.remove(caja); });
            connect(vigilada, &QObject::destroyed, this, [this, caja] {
                m_campos.remove(caja);
                m_vigiladas.remove(caja);
            });
            m_vigiladas.insert(caja);
        }
        m_campos.insert(caja, campo);
        return campo;
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::DynamicPropertyChange &&
            static_cast<QDynamicPropertyChangeEvent*>(evento)->propertyName() == "DataField")
            m_campos.remove(objeto);
        return false;
    }

private:
    QHash<const QObject*, QString> m_campos;
    QSet<const QObject*> m_vigiladas;
};

} // namespace

QString SvcForm::DataField(const QWidget* caja) {
    if (!caja) return {};
    static VigiaCampos* vigia = new VigiaCampos; // lives as long as the boxes it watches may
    return vigia->campo(caja);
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
        const int i = rs.indiceCampo(DataField(caja));
        if (i < 0) continue;
        QString texto = SvcUtil::TextoCampo(rs.campo(i));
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
    return SvcUtil::FormatoFecha();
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
    const QValidator* anterior = caja->validator();
    auto* v = new ValidadorFiltro(filtro, caja);
    v->maximo = LargoMaximo(caja);
    caja->setMaxLength(
        32767); // Qt's own limit counts halves of characters: the validator's counts whole ones
    caja->setValidator(v);
    if (anterior && anterior->parent() == caja) delete anterior;
}

void SvcForm::LargoMaximo(QLineEdit* caja, int maximo) {
    if (!validadorDe(caja)) FiltraTecla(caja, Filtro::Ninguno);
    validadorDe(caja)->maximo = maximo;
}

int SvcForm::LargoMaximo(const QLineEdit* caja) {
    const auto* v = validadorDe(caja);
    return v ? v->maximo : caja->maxLength();
}

SvcForm::Filtro SvcForm::FiltroDe(const QLineEdit* caja) {
    const auto* v = validadorDe(caja);
    return v ? v->filtro() : Filtro::Ninguno;
}

Numerico SvcForm::LeeNumero(const QString& texto, Numerico::Lectura* lectura) {
    return Numerico::leeTecleado(texto, SeparadorDecimal(), separadorGrupo(), lectura);
}

QString SvcForm::MotivoNumero(Numerico::Lectura lectura, const QString& texto) {
    switch (lectura) {
    case Numerico::Lectura::Decimales:
        return QStringLiteral("El campo %1 admite hasta cuatro decimales: no se tomó \"%2\".")
            .arg(u"%1", texto);
    case Numerico::Lectura::Desborde:
        return QStringLiteral("El campo %1 admite hasta %2 cifras: no se tomó \"%3\".")
            .arg(u"%1", QString::number(kMaxDigitosEnteros), texto);
    case Numerico::Lectura::NoEsNumero:
        return QStringLiteral(
                   "El campo %1 espera un número (por ejemplo 30.000 o 1.234,56): no se tomó \"%2\".")
            .arg(u"%1", texto);
    case Numerico::Lectura::Numero:
    case Numerico::Lectura::Vacio:
        break;
    }
    return {};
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
