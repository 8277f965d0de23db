#pragma once
// FilasPorTexto: what a lookup table's rows say, by the text of one of their fields. A
// timetable asks it several times for each of its hundred thousand lessons, with codes in no
// useful order, over tables of tens of thousands of rows: a search must touch little memory.
// The rows lie in one array in the table's order, and an open-addressed index of 8-byte slots
// holds each row's place with part of its hash, so a search reads one slot and, nearly
// always, only the row it wants.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pontavia {

template <typename Fila> class FilasPorTexto {
  public:
    // The row of valor, made by hacer() if valor is new: each value is answered by its first
    // row. Rows stay where they are once the table is made (no row is added after a search).
    template <typename Hacer> void anadirSiNuevo(std::string valor, Hacer&& hacer) {
        const std::size_t hash = std::hash<std::string_view>{}(valor);
        if (2 * (entradas_.size() + 1) > ranuras_.size()) ampliar();
        std::size_t i = hash & mascara_;
        for (; ranuras_[i].lugar != 0; i = (i + 1) & mascara_)
            if (ranuras_[i].huella == huella(hash) &&
                entradas_[ranuras_[i].lugar - 1].valor == valor)
                return;
        entradas_.push_back({std::move(valor), hacer()});
        ranuras_[i] = {huella(hash), static_cast<std::uint32_t>(entradas_.size())};
    }

    // The row of valor, or nullptr.
    const Fila* buscar(std::string_view valor) const noexcept { return buscarEn(*this, valor); }
    Fila* buscar(std::string_view valor) noexcept { return buscarEn(*this, valor); }

    // Each value with its row, in the table's order.
    template <typename Hacer> void paraCada(Hacer&& hacer) const {
        for (const Entrada& e : entradas_)
            hacer(std::string_view(e.valor), e.fila);
    }

  private:
    struct Entrada {
        std::string valor;
        Fila fila;
    };
    // lugar is the row's index plus one: 0 is a free slot.
    struct Ranura {
        std::uint32_t huella = 0, lugar = 0;
    };
    template <typename Filas> static auto buscarEn(Filas& filas, std::string_view valor) noexcept {
        using Resultado = decltype(&filas.entradas_[0].fila);
        if (filas.entradas_.empty()) return Resultado{};
        const std::size_t hash = std::hash<std::string_view>{}(valor);
        for (std::size_t i = hash & filas.mascara_; filas.ranuras_[i].lugar != 0;
             i = (i + 1) & filas.mascara_) {
            if (filas.ranuras_[i].huella != huella(hash)) continue;
            auto& e = filas.entradas_[filas.ranuras_[i].lugar - 1];
            if (e.valor == valor) return &e.fila;
        }
        return Resultado{};
    }
    static std::uint32_t huella(std::size_t hash) noexcept {
        return static_cast<std::uint32_t>(static_cast<std::uint64_t>(hash) >> 32);
    }
    // Kept at most half full, so that a search ends soon; the rows do not move.
    void ampliar() {
        std::vector<Ranura> nuevas(ranuras_.empty() ? 16 : 2 * ranuras_.size());
        mascara_ = nuevas.size() - 1;
        for (std::size_t n = 0; n < entradas_.size(); ++n) {
            const std::size_t hash = std::hash<std::string_view>{}(entradas_[n].valor);
            std::size_t i = hash & mascara_;
            while (nuevas[i].lugar != 0)
                i = (i + 1) & mascara_;
            nuevas[i] = {huella(hash), static_cast<std::uint32_t>(n + 1)};
        }
        ranuras_ = std::move(nuevas);
    }

    std::vector<Entrada> entradas_;
    std::vector<Ranura> ranuras_;
    std::size_t mascara_ = 0;
};

} // namespace pontavia
